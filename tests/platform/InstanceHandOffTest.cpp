/*
 * Checks how several starts on one data folder settle which of them runs. The first claims a
 * folder lock and a local socket; a later one hands its arguments over through the socket, or gets
 * NoAnswer when the holder cannot be reached or stays silent. Later starts claim on a thread of
 * their own while the test thread turns the event loop, because the first start needs that loop to
 * serve them.
 */
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstring>
#include <future>

#include "platform/InstanceHandOff.h"
#include "support/EventLoopWait.h"

namespace nolvex {
namespace {

using Claim = InstanceHandOff::Claim;

// Hand-offs cross threads and sockets: they get a longer wait than the usual five seconds.
bool pumpLong(const std::function<bool()>& done) { return testing::pumpUntil(done, 10000); }

// The folder lock beside a test's socket: every start in a test runs on one data folder.
Result<QString> folderLockBeside(const QString& socketPath) {
  // Swaps the file name for the lock's, so two sockets in one directory share a lock, while
  // sockets in different directories get different ones.
  return Result<QString>::success(
      QFileInfo(socketPath)
          .dir()
          .filePath(QString::fromLatin1(LocalSocketHandOff::kFolderLockName)));
}

// A later start claiming on a thread of its own, while this one's event loop serves the first.
Result<Claim> claimFromAnotherStart(const QString& path, const QStringList& arguments,
                                    int waitMs = LocalSocketHandOff::kWaitMs,
                                    const QString& lockBeside = {}) {
  // Captures copies, so the thread does not depend on references to the caller's strings.
  auto later = std::async(std::launch::async, [=] {
    // Built inside the thread, so the object lives and dies there: whatever this start claimed is
    // given up before the caller sees the result.
    LocalSocketHandOff handOff(Result<QString>::success(path),
                               folderLockBeside(lockBeside.isEmpty() ? path : lockBeside), waitMs);
    return handOff.claim(arguments);
  });
  // A wait of zero seconds only polls, which lets the event loop turn between checks. Blocking in
  // get() at once would keep the first start from answering.
  pumpLong([&] { return later.wait_for(std::chrono::seconds(0)) == std::future_status::ready; });
  return later.get();
}

class InstanceHandOffTest : public ::testing::Test {
 protected:
  QTemporaryDir dir;
  // Built from dir, so it must stay declared after it: members are initialised in the order of
  // declaration.
  const QString path = dir.path() + QStringLiteral("/hand-off.socket");
};

TEST_F(InstanceHandOffTest, ALaterStartHandsItsArgumentsToTheFirstAndEnds) {
  LocalSocketHandOff first(Result<QString>::success(path), folderLockBeside(path));
  QList<QStringList> received;
  QObject::connect(&first, &InstanceHandOff::argumentsReceived,
                   [&](const QStringList& arguments) { received << arguments; });
  const auto claimed = first.claim({});
  ASSERT_TRUE(claimed.ok()) << claimed.error().toStdString();
  EXPECT_EQ(*claimed, Claim::First);
  // Claiming again on the object that already holds the place is harmless and gives the same
  // answer.
  EXPECT_EQ(*first.claim({}), Claim::First);

  // The empty string, the space, the quotes and the non-ASCII characters would show up any loss in
  // splitting, quoting or encoding.
  const QStringList arguments = {QStringLiteral("--share"), QStringLiteral("nolvex://s/abc?x=1"),
                                 QString(), QStringLiteral("two words"),
                                 QStringLiteral("Über ✓ \"quoted\"")};
  const auto second = claimFromAnotherStart(path, arguments);
  ASSERT_TRUE(second.ok()) << second.error().toStdString();
  EXPECT_EQ(*second, Claim::HandedOff);
  // The later start's answer and the signal in the first are separate events, so the signal is
  // waited for.
  ASSERT_TRUE(pumpLong([&] { return !received.isEmpty(); }));
  EXPECT_EQ(received, QList<QStringList>{arguments});

  const auto third = claimFromAnotherStart(path, {});
  EXPECT_EQ(*third, Claim::HandedOff);
  ASSERT_TRUE(pumpLong([&] { return received.size() == 2; }));
  EXPECT_EQ(received.last(), QStringList());
}

TEST_F(InstanceHandOffTest, ASocketLeftByARunThatEndedAbruptlyIsTakenOver) {
  // A socket bound and never removed, as a killed run leaves it.
  const int stale = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const QByteArray native = QFile::encodeName(path);
  // The address was zeroed, so the copied path ends in a zero byte as long as it is shorter than
  // sun_path.
  std::memcpy(address.sun_path, native.constData(), static_cast<size_t>(native.size()));
  ASSERT_EQ(::bind(stale, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  ::close(stale);
  // Closing a bound Unix socket does not remove its file, and that leftover is what the claim
  // below has to cope with.
  ASSERT_TRUE(QFile::exists(path));

  LocalSocketHandOff first(Result<QString>::success(path), folderLockBeside(path));
  EXPECT_EQ(*first.claim({}), Claim::First);
  EXPECT_EQ(*claimFromAnotherStart(path, {QStringLiteral("x")}), Claim::HandedOff);
}

TEST_F(InstanceHandOffTest, PeersThatSendNothingOrTooMuchDoNotHoldUpALaterStart) {
  // The short wait of 300 ms lets the idle peers be cut well within the ten seconds of pumpLong.
  LocalSocketHandOff first(Result<QString>::success(path), folderLockBeside(path), 300);
  ASSERT_EQ(*first.claim({}), Claim::First);
  QList<QStringList> received;
  QObject::connect(&first, &InstanceHandOff::argumentsReceived,
                   [&](const QStringList& arguments) { received << arguments; });

  std::vector<std::unique_ptr<QLocalSocket>> peers;
  for (int i = 0; i < 20; ++i) {
    peers.push_back(std::make_unique<QLocalSocket>());
    peers.back()->connectToServer(path);
    // The ten odd peers announce the largest four-byte length and then send only a few bytes.
    if (i % 2 == 1) peers.back()->write(QByteArray("\xff\xff\xff\xff", 4) + "[\"x\"]");
    // Peers 2, 6, 10, 14 and 18 send a complete message, five bytes as announced, whose JSON is
    // broken off. Peers 0, 4, 8, 12 and 16 send nothing.
    if (i % 4 == 2) peers.back()->write(QByteArray("\0\0\0\x05", 4) + "{\"a\":");
  }
  // Turned away, cut when they send too much or nonsense, and cut when their time is up.
  ASSERT_TRUE(pumpLong([&] {
    return std::all_of(peers.begin(), peers.end(), [](const auto& peer) {
      return peer->state() == QLocalSocket::UnconnectedState;
    });
  }));
  EXPECT_TRUE(received.isEmpty());
  EXPECT_EQ(*claimFromAnotherStart(path, {QStringLiteral("late")}), Claim::HandedOff);
  ASSERT_TRUE(pumpLong([&] { return !received.isEmpty(); }));
  EXPECT_EQ(received.first(), QStringList{QStringLiteral("late")});
}

TEST_F(InstanceHandOffTest, AHolderThatDoesNotAnswerStillEndsTheLaterStart) {
  QLocalServer silent;
  ASSERT_TRUE(silent.listen(path));
  // Nobody holds the folder lock here, so NoAnswer comes from the socket alone: it accepts
  // connections but does not reply within 200 ms.
  EXPECT_EQ(*claimFromAnotherStart(path, {}, 200), Claim::NoAnswer);
}

TEST(InstanceHandOffPathTest, OneSocketPerSupportFolderInTheRuntimeFolder) {
  const auto a = handOffSocketPath(QStringLiteral("/home/u/.local/share/Nolvex"));
  const auto b = handOffSocketPath(QStringLiteral("/home/u/other"));
  ASSERT_TRUE(a.ok() && b.ok());
  EXPECT_NE(*a, *b);
  EXPECT_EQ(*a, *handOffSocketPath(QStringLiteral("/home/u/.local/share/Nolvex")));
  EXPECT_TRUE(QFileInfo(*a).fileName().startsWith(QStringLiteral("nolvex-")));
  // A Unix socket address has room for only about a hundred bytes, so the path must stay short
  // however long the folder's name is.
  EXPECT_LE(a->size(), 100);
  LocalSocketHandOff without(Result<QString>::failure(QStringLiteral("no runtime folder")),
                             Result<QString>::failure(QStringLiteral("no data folder")));
  EXPECT_FALSE(without.claim({}).ok());
}

// Two starts on one data folder with different runtime folders have different sockets: the
// lock on the folder itself still ends the later one, and goes with the first.
TEST_F(InstanceHandOffTest, AStartOnAHeldFolderThatCannotReachItsHolderEnds) {
  QTemporaryDir otherRuntime;
  const QString otherPath = otherRuntime.path() + QStringLiteral("/hand-off.socket");
  // Held by pointer so that it can be destroyed halfway through the test.
  auto first =
      std::make_unique<LocalSocketHandOff>(Result<QString>::success(path), folderLockBeside(path));
  ASSERT_EQ(*first->claim({}), Claim::First);
  QElapsedTimer waited;
  waited.start();
  // Nobody listens on otherPath, but the lock beside path is held. The start keeps trying for its
  // full 300 ms, then ends without leaving a socket of its own.
  EXPECT_EQ(*claimFromAnotherStart(otherPath, {QStringLiteral("x")}, 300, path), Claim::NoAnswer);
  EXPECT_GE(waited.elapsed(), 300);
  EXPECT_FALSE(QFile::exists(otherPath));
  // Without a runtime folder at all the lock alone decides.
  LocalSocketHandOff socketless(Result<QString>::failure(QStringLiteral("no runtime folder")),
                                folderLockBeside(path), 300);
  EXPECT_EQ(*socketless.claim({}), Claim::NoAnswer);

  // Destroying the first start releases the folder lock, so the same claim that got NoAnswer above
  // now becomes First.
  first.reset();
  EXPECT_EQ(*claimFromAnotherStart(otherPath, {}, 300, path), Claim::First);
}

}  // namespace
}  // namespace nolvex
