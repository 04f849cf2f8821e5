// The libmpv audio player with the null audio output: events from a generated file, and which
// stored paths may reach mpv at all.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <QUrl>
#include <algorithm>
#include <vector>

#include "audio/GeneratedAudio.h"
#include "audio/MpvAudioPlayers.h"
#include "audio/PlayableFile.h"
#include "support/EventLoopWait.h"

namespace nolvex::testing {
namespace {

// mpv answers on its own threads; on a loaded machine its first events can take seconds. The waits
// end as soon as the event comes, so a long limit costs nothing when all is well.
constexpr int kMpvEventWaitMs = 30'000;

using plugins::MpvAudioPlayers;
using plugins::playableFileUrl;

// Keeps what a player reports in the order it came, so a test can judge the first and last state
// and not only the present one. The handlers hold this object's address, so it must stay in place
// once watch() has been called.
struct PlayerEvents {
  std::vector<PlayerState> states;
  std::vector<qint64> durations;
  std::vector<qint64> positions;
  int ends = 0;
  // Events that reached their handler on another thread than the main one.
  int offMainThread = 0;

  // Counted, not asserted, so that a handler called from one of mpv's threads shows up as a number
  // the test can check at its end.
  void onMain() {
    if (QThread::currentThread() != QCoreApplication::instance()->thread()) ++offMainThread;
  }
  // Called before setSource() in these tests, so that not even the first event of a load is
  // missed.
  void watch(AudioPlayer& player) {
    player.onStateChanged([this](PlayerState state) {
      onMain();
      states.push_back(state);
    });
    player.onDurationChanged([this](qint64 ms) {
      onMain();
      durations.push_back(ms);
    });
    player.onPositionChanged([this](qint64 ms) {
      onMain();
      positions.push_back(ms);
    });
    player.onEndOfFile([this] {
      onMain();
      ++ends;
    });
  }
};

TEST(MpvAudioPlayerTest, AGeneratedTwoSecondFileReportsItsDurationPositionAndOneEnd) {
  QTemporaryDir dir;
  // The space in the name shows that a path is carried over to mpv properly encoded.
  const QString path = dir.filePath("two seconds.wav");
  ASSERT_TRUE(writeSineToneWav(path, 440, 2.0, 44'100, 2));
  MpvAudioPlayers players(QStringLiteral("null"));
  auto player = players.createPlayer();
  ASSERT_NE(player, nullptr);
  PlayerEvents events;
  events.watch(*player);

  player->setSource(AudioSource{AudioSourceKind::File, path, {}});
  ASSERT_TRUE(pumpUntil([&] { return !events.durations.empty(); }, kMpvEventWaitMs));
  EXPECT_NEAR(events.durations.back(), 2'000, 50);
  EXPECT_NEAR(player->durationMs(), 2'000, 50);
  EXPECT_TRUE(events.states.empty()) << "a loaded source waits for play";

  player->play();
  ASSERT_TRUE(pumpUntil([&] { return events.ends > 0; }, kMpvEventWaitMs));
  // The wait above stops at the first end. These 200 ms give a second one time to arrive, without
  // which the count of one would prove little.
  pumpUntil([] { return false; }, 200);
  EXPECT_EQ(events.ends, 1);
  ASSERT_FALSE(events.states.empty());
  EXPECT_EQ(events.states.front(), PlayerState::Playing);
  EXPECT_EQ(events.states.back(), PlayerState::Completed);
  // The largest position, not the last, tells how far the sound got, as the last one is the return
  // to 0. Positions come in steps, so the bound is 1,500 and not the full 2,000.
  const auto furthest = std::max_element(events.positions.begin(), events.positions.end());
  ASSERT_NE(furthest, events.positions.end());
  EXPECT_GT(*furthest, 1'500);
  EXPECT_EQ(events.positions.back(), 0) << "the end returns the position to the start";
  EXPECT_EQ(events.offMainThread, 0);
}

TEST(MpvAudioPlayerTest, PauseKeepsThePlaceAndTheSameSourceAgainDoesNotRewind) {
  QTemporaryDir dir;
  const QString path = dir.filePath("tone.wav");
  ASSERT_TRUE(writeSineToneWav(path, 440, 2.0, 44'100, 2));
  MpvAudioPlayers players(QStringLiteral("null"));
  auto player = players.createPlayer();
  ASSERT_NE(player, nullptr);
  PlayerEvents events;
  events.watch(*player);
  player->setSource(AudioSource{AudioSourceKind::File, path, {}});
  player->play();
  // Well away from the start, so that a rewind could not be mistaken for the paused place.
  ASSERT_TRUE(pumpUntil([&] { return player->positionMs() > 400; }, kMpvEventWaitMs));
  player->pause();
  ASSERT_TRUE(pumpUntil(
      [&] { return !events.states.empty() && events.states.back() == PlayerState::Paused; },
      kMpvEventWaitMs));
  const qint64 pausedAt = player->positionMs();
  // Setting the source that is already loaded must leave the place alone. Paused at 430 ms, the
  // player may show 380 or more afterwards, while a reload would show 0.
  player->setSource(AudioSource{AudioSourceKind::File, path, {}});
  pumpUntil([] { return false; }, 150);
  EXPECT_GE(player->positionMs(), pausedAt - 50);
  player->seek(1'500);
  // The seek is made while paused, and the new place has to show without a play() in between.
  ASSERT_TRUE(pumpUntil([&] { return player->positionMs() >= 1'450; }, kMpvEventWaitMs));
  player->stop();
  ASSERT_TRUE(pumpUntil([&] { return events.states.back() == PlayerState::Stopped; }, kMpvEventWaitMs));
  EXPECT_EQ(player->positionMs(), 0);
  // stop() also takes the position to 0, but it is no end of file: code that waits for the end
  // must not hear of it.
  EXPECT_EQ(events.ends, 0);
}

TEST(MpvAudioPlayerTest, ASeekAndPlayAskedWhenTheLengthArrivesStartTheSoundThere) {
  QTemporaryDir dir;
  const QString path = dir.filePath("tone.wav");
  ASSERT_TRUE(writeSineToneWav(path, 440, 2.0, 44'100, 2));
  MpvAudioPlayers players(QStringLiteral("null"));
  auto player = players.createPlayer();
  ASSERT_NE(player, nullptr);
  PlayerEvents events;
  events.watch(*player);
  // Takes the place of the handler set by watch(). Were both in force, one report would be stored
  // twice and the size of 1 below would not hold. It calls back into the player from inside the
  // player's own event, which has to work without loading the file again.
  player->onDurationChanged([&](qint64 ms) {
    events.durations.push_back(ms);
    player->seek(1'500);
    player->play();
  });
  player->setSource(AudioSource{AudioSourceKind::File, path, {}});
  ASSERT_TRUE(pumpUntil([&] { return events.ends > 0; }, kMpvEventWaitMs));
  EXPECT_EQ(events.durations.size(), 1u);
  ASSERT_FALSE(events.states.empty());
  EXPECT_EQ(events.states.front(), PlayerState::Playing) << "no reload stopped it on the way";
  // A position of 0 is let through, as the end returns there. Anything else below 1,400 means the
  // sound ran before the seek took hold; the 100 ms up to 1,500 are slack.
  const auto early = std::find_if(events.positions.begin(), events.positions.end(),
                                  [](qint64 ms) { return ms > 0 && ms < 1'400; });
  EXPECT_EQ(early, events.positions.end()) << "the sound started at its start, not at 1.5 s";
}

TEST(PlayableFileTest, OnlyExistingRegularLocalFilesBecomeFileUrls) {
  QTemporaryDir dir;
  // Unencoded, the # would begin a URL fragment and cut the name short; the address has to end in
  // a%20b%231.m4a.
  const QString file = dir.filePath("a b#1.m4a");
  QFile made(file);
  ASSERT_TRUE(made.open(QIODevice::WriteOnly));
  made.close();
  const QString fifo = dir.filePath("pipe");
  // Opening a pipe to read blocks until somebody writes to it, so the check must tell its kind
  // without opening it.
  ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  QFile::link(file, dir.filePath("link.m4a"));

  EXPECT_EQ(playableFileUrl(file), QUrl::fromLocalFile(file).toString(QUrl::FullyEncoded));
  EXPECT_TRUE(playableFileUrl(file)->startsWith("file:///"));
  EXPECT_TRUE(playableFileUrl(dir.filePath("link.m4a")).has_value());
  // Each group falls to another rule: addresses with a scheme, a relative path, a folder, a pipe,
  // a missing file, a device that never ends, and no path at all. The link above passes because it
  // leads to a regular file.
  for (const QString& refused :
       {QStringLiteral("http://x/y.mp3"), QStringLiteral("https://x/y.mp3"),
        QStringLiteral("ytdl://x"), QStringLiteral("relative.m4a"), dir.path(), fifo,
        dir.filePath("gone.m4a"), QStringLiteral("/dev/zero"), QString()}) {
    EXPECT_FALSE(playableFileUrl(refused).has_value()) << refused.toStdString();
  }
}

TEST(MpvAudioPlayerTest, AnAddressAFolderOrAPipeNeverReachesMpv) {
  QTemporaryDir dir;
  const QString fifo = dir.filePath("pipe");
  ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  MpvAudioPlayers players(QStringLiteral("null"));
  auto player = players.createPlayer();
  ASSERT_NE(player, nullptr);
  PlayerEvents events;
  events.watch(*player);
  // One player takes all three in turn, with a play() after each, so a refused source must not
  // leave a pending play behind either.
  for (const QString& path : {QStringLiteral("http://x/y.mp3"), dir.path(), fifo}) {
    player->setSource(AudioSource{AudioSourceKind::File, path, {}});
    player->play();
  }
  // A pipe mpv had opened would hold its loader: nothing must be waiting on it.
  pumpUntil([] { return false; }, 300);
  EXPECT_TRUE(events.states.empty());
  EXPECT_TRUE(events.durations.empty());
  EXPECT_EQ(events.ends, 0);
}

TEST(MpvAudioPlayerTest, InMemorySoundsPlayFromAPrivateCopy) {
  QTemporaryDir dir;
  const QString path = dir.filePath("tone.wav");
  ASSERT_TRUE(writeSineToneWav(path, 440, 0.5, 44'100, 1));
  QFile wav(path);
  ASSERT_TRUE(wav.open(QIODevice::ReadOnly));
  MpvAudioPlayers players(QStringLiteral("null"));
  auto player = players.createPlayer();
  ASSERT_NE(player, nullptr);
  PlayerEvents events;
  events.watch(*player);
  // The path is left empty, so the sound can come only from the bytes. They are a whole WAV file
  // with its header, not bare samples.
  player->setSource(AudioSource{AudioSourceKind::Bytes, {}, wav.readAll()});
  ASSERT_TRUE(pumpUntil([&] { return !events.durations.empty(); }, kMpvEventWaitMs));
  EXPECT_NEAR(events.durations.back(), 500, 30);
}

TEST(MpvAudioPlayerTest, WithoutAnAudioOutputTheLengthStillComesAndPlayDoesNothing) {
  QTemporaryDir dir;
  const QString path = dir.filePath("tone.wav");
  ASSERT_TRUE(writeSineToneWav(path, 440, 1.0, 44'100, 2));
  // A sound server that is not there, as on a machine with no audio device.
  const QByteArray server = qgetenv("PULSE_SERVER");
  // Set before the player exists, so that it is in force when mpv first looks for the server. The
  // variable belongs to the whole process, hence the restoring below.
  qputenv("PULSE_SERVER", "unix:/nonexistent/pulse");
  MpvAudioPlayers players(QStringLiteral("pulse"));
  auto player = players.createPlayer();
  ASSERT_NE(player, nullptr);
  PlayerEvents events;
  events.watch(*player);
  player->setSource(AudioSource{AudioSourceKind::File, path, {}});
  ASSERT_TRUE(pumpUntil([&] { return !events.durations.empty(); }, kMpvEventWaitMs));
  EXPECT_NEAR(events.durations.back(), 1'000, 50);
  player->play();
  // Longer than the one-second tone: had it played against a clock, its end would have come by
  // now.
  pumpUntil([] { return false; }, 1'500);
  EXPECT_EQ(events.ends, 0);
  // Two outcomes are accepted: no state was ever reported, or whatever began has come to a stop.
  EXPECT_TRUE(events.states.empty() || events.states.back() == PlayerState::Stopped);
  // A variable that was not set is removed again, since one set to empty text is not the same to
  // programs that read it.
  if (server.isNull()) {
    qunsetenv("PULSE_SERVER");
  } else {
    qputenv("PULSE_SERVER", server);
  }
}

}  // namespace
}  // namespace nolvex::testing
