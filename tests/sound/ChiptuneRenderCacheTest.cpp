/*
 * Tests the cache that turns a track's MIDI asset into a WAV file on disk. A request goes to
 * wavFor with a receiver; the cache reuses a long enough file or reads the asset, renders it and
 * writes the result through a part file. The fixture replaces folder, reader and renderer with
 * counted lambdas, so the tests can tell reuse from fresh work. Two tests stand apart: one runs
 * the real reader and renderer, the other calls writeThroughPart directly.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <atomic>
#include <memory>

#include "CacheTesting.h"
#include "models/sound/ChipTrack.h"
#include "state/sound/ChiptuneRenderCache.h"
#include "utils/AssetBundle.h"
#include "utils/sound/RenderCache.h"

namespace nolvex {
namespace {

using testing::awaitAnswers;
using testing::fileBytes;
using testing::putFile;
using testing::RenderAnswer;

// A chiptune cache over a temporary support folder whose renders are counted and answer the
// bytes the test sets, from a MIDI asset the test may take away.
class ChiptuneCacheTest : public ::testing::Test {
 protected:
  // The lambdas reach the fixture's members through this. cache_ is declared last, so those
  // members exist before it is built and outlive it on destruction.
  ChiptuneCacheTest()
      : cache_([this] { return Result<QString>::success(support_.path()); },
               [this](const QString& path) -> std::optional<QByteArray> {
                 // Counts the attempt before looking for the asset, so a failed read counts as
                 // well.
                 reads_++;
                 if (!assetPresent_) return std::nullopt;
                 return QByteArray("midi of ") + path.toUtf8();
               },
               [this](const QByteArray& midi) {
                 renders_++;
                 // The MIDI bytes are appended to the answer, so the content of a file shows which
                 // asset it came from. An empty answer stays empty; with the MIDI added it would
                 // no longer stand for nothing to play.
                 return renderAnswer_->isEmpty() ? QByteArray() : *renderAnswer_ + midi;
               }) {}

  QString folder() const { return QDir(support_.path()).filePath(QStringLiteral("chiptune")); }
  QString pathOf(const QString& name) const { return QDir(folder()).filePath(name); }

  // Turns the callback into a return value by waiting for the answer. The id must be in the
  // catalogue.
  std::optional<QString> wavFor(const QString& id) {
    RenderAnswer answer;
    cache_.wavFor(*ChipTrack::byId(id), answer.receiver());
    EXPECT_TRUE(awaitAnswers({&answer}));
    return answer.path;
  }

  QTemporaryDir support_;
  // The counters and the asset switch are atomic, so the test can use them whichever thread the
  // cache runs its work on.
  std::atomic<int> reads_ = 0;
  std::atomic<int> renders_ = 0;
  std::atomic<bool> assetPresent_ = true;
  std::shared_ptr<QByteArray> renderAnswer_ = std::make_shared<QByteArray>(QByteArray(100, 'w'));
  ChiptuneRenderCache cache_;
};

TEST_F(ChiptuneCacheTest, RendersOnceIntoTheTrackFileThroughAPartFile) {
  EXPECT_EQ(ChiptuneRenderCache::fileNameFor(*ChipTrack::byId(QStringLiteral("holy_sanctuary"))),
            "holy_sanctuary.v3.s2.wav");
  const std::optional<QString> path = wavFor(QStringLiteral("holy_sanctuary"));
  ASSERT_TRUE(path.has_value());
  EXPECT_EQ(*path, pathOf(QStringLiteral("holy_sanctuary.v3.s2.wav")));
  EXPECT_EQ(fileBytes(*path),
            QByteArray(100, 'w') + "midi of assets/companion/music/holy_sanctuary.mid");
  EXPECT_FALSE(QFileInfo::exists(*path + QStringLiteral(".part")));
  // The second request gives the same path while the render count stays at 1, so it was served
  // from the file.
  EXPECT_EQ(wavFor(QStringLiteral("holy_sanctuary")), path);
  EXPECT_EQ(renders_, 1);
}

TEST_F(ChiptuneCacheTest, ABareHeaderIsRenderedAgainAndAnythingLongerIsReused) {
  ASSERT_TRUE(QDir().mkpath(folder()));
  // The two sizes sit on either side of the limit. A plain WAV header takes 44 bytes, so a file of
  // 44 holds no samples and is replaced, while 45 is enough to be kept.
  ASSERT_TRUE(putFile(pathOf(QStringLiteral("east_town.v3.s2.wav")), QByteArray(44, 'h')));
  ASSERT_TRUE(putFile(pathOf(QStringLiteral("forest_town.v3.s2.wav")), QByteArray(45, 'h')));
  ASSERT_TRUE(wavFor(QStringLiteral("east_town")).has_value());
  EXPECT_EQ(renders_, 1);
  EXPECT_EQ(fileBytes(pathOf(QStringLiteral("east_town.v3.s2.wav"))),
            QByteArray(100, 'w') + "midi of assets/companion/music/east_town.mid");
  ASSERT_TRUE(wavFor(QStringLiteral("forest_town")).has_value());
  EXPECT_EQ(renders_, 1);
  // Only east_town read its asset; reusing forest_town touches neither the reader nor the
  // renderer.
  EXPECT_EQ(reads_, 1);
}

TEST_F(ChiptuneCacheTest, ConcurrentRequestsShareOneRender) {
  RenderAnswer first;
  RenderAnswer second;
  RenderAnswer other;
  const ChipTrack track = *ChipTrack::byId(QStringLiteral("dark_factory"));
  cache_.wavFor(track, first.receiver());
  cache_.wavFor(track, second.receiver());
  cache_.wavFor(*ChipTrack::byId(QStringLiteral("east_town")), other.receiver());
  ASSERT_TRUE(awaitAnswers({&first, &second, &other}));
  // Three requests need two renders: the two for dark_factory share one, and east_town has its
  // own.
  EXPECT_EQ(renders_, 2);
  ASSERT_TRUE(first.path.has_value());
  EXPECT_EQ(first.path, second.path);
  EXPECT_TRUE(QFileInfo(*first.path).size() > 44);
}

TEST_F(ChiptuneCacheTest, NothingToPlayWritesNothingAndIsTriedAgain) {
  *renderAnswer_ = QByteArray();
  const ChipTrack track = *ChipTrack::byId(QStringLiteral("ancient_library"));
  // No bytes from the job stand for a song without notes.
  RenderAnswer empty;
  cache_.wavFor(track, empty.receiver());
  ASSERT_TRUE(awaitAnswers({&empty}));
  EXPECT_EQ(empty.path, std::nullopt);
  EXPECT_TRUE(QDir(folder()).entryList(QDir::Files).isEmpty());

  assetPresent_ = false;
  *renderAnswer_ = QByteArray(100, 'w');
  // The renderer would now deliver bytes, so the missing answer comes from the absent asset alone.
  // The success after it shows that neither failure was remembered.
  EXPECT_EQ(wavFor(QStringLiteral("ancient_library")), std::nullopt);
  assetPresent_ = true;
  EXPECT_TRUE(wavFor(QStringLiteral("ancient_library")).has_value());
}

TEST_F(ChiptuneCacheTest, FirstUseSweepsRendersOfOtherVersionsOnly) {
  ASSERT_TRUE(QDir().mkpath(folder()));
  // Each stale name ends in .wav without the current v3.s2 tag: one has another v number, one
  // another s number and one no tag. The kept names are the current render, a part file and a file
  // of another type.
  const QStringList stale{"east_town.v2.s2.wav", "east_town.v3.s1.wav", "holy_sanctuary.wav"};
  const QStringList kept{"east_town.v3.s2.wav", "dark_factory.v2.s2.wav.part", "notes.txt"};
  for (const QString& name : stale + kept) ASSERT_TRUE(putFile(pathOf(name), QByteArray(50, 'x')));
  ASSERT_TRUE(wavFor(QStringLiteral("east_town")).has_value());
  for (const QString& name : stale) EXPECT_FALSE(QFileInfo::exists(pathOf(name))) << name.toStdString();
  for (const QString& name : kept) EXPECT_TRUE(QFileInfo::exists(pathOf(name))) << name.toStdString();
  // The kept east_town file has 50 bytes, more than the 44 of a header, so the request that set
  // off the sweep could reuse it.
  EXPECT_EQ(renders_, 0);
}

TEST_F(ChiptuneCacheTest, NoSupportFolderAnswersNone) {
  ChiptuneRenderCache homeless([] { return Result<QString>::failure(QStringLiteral("no home")); });
  RenderAnswer answer;
  homeless.wavFor(*ChipTrack::byId(QStringLiteral("east_town")), answer.receiver());
  // Checked without waiting: when there is no folder, the answer arrives before wavFor returns.
  EXPECT_TRUE(answer.answered);
  EXPECT_EQ(answer.path, std::nullopt);
}

// The real reader and renderer over a shipped track.
TEST(ChiptuneRenderCache, RendersAShippedTrackToAWavFile) {
  QTemporaryDir support;
  ChiptuneRenderCache cache([&] { return Result<QString>::success(support.path()); });
  RenderAnswer answer;
  cache.wavFor(*ChipTrack::byId(QStringLiteral("peaceful_village")), answer.receiver());
  ASSERT_TRUE(awaitAnswers({&answer}));
  ASSERT_TRUE(answer.path.has_value());
  const QByteArray wav = fileBytes(*answer.path);
  EXPECT_TRUE(wav.startsWith("RIFF"));
  // 22050 * 2 * 30 is 1,323,000 bytes, thirty seconds of 16-bit mono samples at 22,050 per second.
  EXPECT_GT(wav.size(), 22050 * 2 * 30);
}

TEST(WriteThroughPart, ReplacesAnOldFileAndLeavesNoPartFile) {
  QTemporaryDir dir;
  const QString path = QDir(dir.path()).filePath(QStringLiteral("x.wav"));
  // The old file and the leftover part file are both longer than the three new bytes, so a write
  // that failed to truncate would leave a tail and fail the exact comparison.
  ASSERT_TRUE(putFile(path, QByteArray(5000, 'o')));
  ASSERT_TRUE(putFile(path + QStringLiteral(".part"), QByteArray(7, 'p')));
  ASSERT_TRUE(writeThroughPart(path, QByteArray("new")).ok());
  EXPECT_EQ(fileBytes(path), "new");
  EXPECT_FALSE(QFileInfo::exists(path + QStringLiteral(".part")));
  // A folder that does not exist is an error, not a success.
  EXPECT_FALSE(writeThroughPart(QDir(dir.path()).filePath(QStringLiteral("no/x.wav")), "b").ok());
}

}  // namespace
}  // namespace nolvex
