// The music library's render cache and player over a held render job and fake players: file
// names, reuse, the sweep, deletion, refused ids, and what the player reports.

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include "CacheTesting.h"
#include "MusicRenderGate.h"
#include "models/sound/GeneratedTrack.h"
#include "state/sound/GeneratedMusicCache.h"
#include "state/sound/GeneratedMusicPlayer.h"
#include "support/EventLoopWait.h"
#include "support/FakeAudio.h"

namespace nolvex::testing {
namespace {

// The remaining fields are fixed, so two calls with the same id and seed give equal tracks; the
// player tests rely on this when they compare currentTrack with a new one. The seed also tells the
// gate which render to fail or release, and 96.0 is the length the render job receives.
GeneratedTrack musicTrack(const QString& id, qint64 seed = 5) {
  return GeneratedTrack{id, QStringLiteral("Ember"), seed, 90, true, 96.0,
                        QDateTime(QDate(2026, 3, 5), QTime(14, 7)), 0, 0};
}

class GeneratedMusicCacheTest : public ::testing::Test {
 protected:
  QString support() const { return dir.path(); }
  // An empty name gives the folder itself, which is how the tests create and list it.
  QString cached(const QString& name) const {
    return QDir(support()).filePath(QStringLiteral("generated_music/") + name);
  }
  // Hidden files are included because some names below start with a dot and would otherwise be
  // missing from the list. Sorting by name makes the comparisons independent of the file system's
  // order.
  QStringList cachedNames() const {
    return QDir(cached(QString())).entryList(QDir::Files | QDir::Hidden, QDir::Name);
  }
  // Waits for the answer, so each fetch is finished before the test looks at the folder or the
  // render count.
  std::optional<QString> fetch(const GeneratedTrack& track) {
    RenderAnswer answer;
    cache.wavFor(track, answer.receiver());
    EXPECT_TRUE(awaitAnswers({&answer}));
    return answer.path;
  }

  MusicRenderGate gate;
  QTemporaryDir dir;
  // Declared after gate and dir, since its job comes from the gate and its folder from dir; it is
  // also destroyed before them.
  GeneratedMusicCache cache{[this] { return Result<QString>::success(support()); }, gate.job()};
};

TEST_F(GeneratedMusicCacheTest, ATrackRendersOnceFromItsSeedAndLengthIntoItsTaggedFile) {
  const std::optional<QString> path = fetch(musicTrack("t1"));
  ASSERT_TRUE(path);
  EXPECT_EQ(*path, cached("t1.c1.v2.s2.wav"));
  EXPECT_EQ(cachedNames(), QStringList{"t1.c1.v2.s2.wav"});
  // The render job was given the track's own length, and was called once.
  EXPECT_EQ(gate.lengths(), std::vector<double>{96.0});
  EXPECT_EQ(fetch(musicTrack("t1")), path);
  EXPECT_EQ(gate.renders(), 1) << "a render longer than a header is reused";

  // Cuts the finished render down to 44 bytes, the size of a plain WAV header. The path stays the
  // same and the file is rendered a second time.
  ASSERT_TRUE(putFile(*path, QByteArray(44, 'h')));
  EXPECT_EQ(fetch(musicTrack("t1")), path);
  EXPECT_EQ(gate.renders(), 2) << "a bare header is rendered again";
}

TEST_F(GeneratedMusicCacheTest, FirstUseSweepsWavFilesOfOtherTags) {
  ASSERT_TRUE(QDir().mkpath(cached(QString())));
  for (const char* name : {"a.c1.v1.s2.wav", "b.wav", "c.c1.v2.s2.wav", "d.c1.v2.s2.wav.part",
                           "notes.txt"}) {
    ASSERT_TRUE(putFile(cached(name), QByteArray(100, 'x')));
  }
  // Fetching c sets off the sweep. a has another version and b has no tag, so both go. c has the
  // current tag and 100 bytes, so it is reused, which the render count of 0 confirms.
  ASSERT_TRUE(fetch(musicTrack("c")));
  EXPECT_EQ(cachedNames(), QStringList({"c.c1.v2.s2.wav", "d.c1.v2.s2.wav.part", "notes.txt"}));
  EXPECT_EQ(gate.renders(), 0);
}

TEST_F(GeneratedMusicCacheTest, DeletingATracksCacheTakesItsRenderAndPartFileOnly) {
  // The folder shares the start "t1." with the files to delete, and t10 shares only "t1". Deletion
  // must therefore match the id together with its dot, and must take files but not folders.
  ASSERT_TRUE(QDir().mkpath(cached("t1.folder")));
  for (const char* name : {"t1.c1.v2.s2.wav", "t1.c1.v2.s2.wav.part", "t10.c1.v2.s2.wav"}) {
    ASSERT_TRUE(putFile(cached(name), QByteArray(100, 'x')));
  }
  cache.deleteCache("t1");
  EXPECT_EQ(cachedNames(), QStringList{"t10.c1.v2.s2.wav"});
  EXPECT_TRUE(QFileInfo(cached("t1.folder")).isDir());
}

TEST_F(GeneratedMusicCacheTest, AnIdThatIsNoFileNameRendersNothingAndDeletesNothing) {
  ASSERT_TRUE(QDir().mkpath(cached(QString())));
  // The first two are the names that the ids "." and "" would produce once the tag is added. If
  // such an id got through, its request would find a file to answer with, and deleteCache would
  // remove it.
  const QStringList kept{"..c1.v2.s2.wav", ".c1.v2.s2.wav", "keep.c1.v2.s2.wav"};
  for (const QString& name : kept) ASSERT_TRUE(putFile(cached(name), QByteArray(100, 'x')));
  // Covers the empty id, the two dot names, both kinds of slash and a zero character. The last one
  // is joined as a QChar because a zero inside a plain literal would end the string.
  for (const QString& id : {QString(), QString("."), QString(".."), QString("../x"),
                            QString("a/b"), QString("a\\b"), QString("a") + QChar(u'\0') + "b"}) {
    EXPECT_FALSE(GeneratedMusicCache::isSafeTrackId(id)) << id.toStdString();
    EXPECT_EQ(fetch(musicTrack(id)), std::nullopt) << id.toStdString();
    cache.deleteCache(id);
  }
  EXPECT_EQ(gate.renders(), 0);
  EXPECT_EQ(cachedNames(), kept);
  // The id "../x" would lead out of the cache folder to this name in its parent.
  EXPECT_FALSE(QFileInfo::exists(QDir(support()).filePath("x.c1.v2.s2.wav")));
  EXPECT_TRUE(GeneratedMusicCache::isSafeTrackId("0b8f6c3e-2d1a-4f7e-9c55-3a1e2b7d9f10"));
}

TEST_F(GeneratedMusicCacheTest, ARenderWithNothingToPlayWritesNoFile) {
  // The gate picks the failing render by seed, so the track needs seed 9 as well.
  gate.fail(9);
  EXPECT_EQ(fetch(musicTrack("t9", 9)), std::nullopt);
  EXPECT_TRUE(cachedNames().isEmpty());
}

// Adds a player with a cache of its own over the same folder and gate. File names and render
// control therefore work as in the base fixture, whose own cache object the player does not use.
class GeneratedMusicPlayerTest : public GeneratedMusicCacheTest {
 protected:
  // Made on first use and then kept, so the calls within one test act on the same player and its
  // state.
  GeneratedMusicPlayer& player() {
    if (!player_) {
      player_ = std::make_unique<GeneratedMusicPlayer>(
          std::make_shared<GeneratedMusicCache>(
              [this] { return Result<QString>::success(support()); }, gate.job()),
          [this] { return players.createPlayer(); });
    }
    return *player_;
  }
  // Plays and waits for the outcome.
  MusicStart playNow(const GeneratedTrack& track, bool loop, double volume) {
    std::optional<MusicStart> outcome;
    player().play(track, loop, volume, [&](MusicStart o) { outcome = o; });
    // The outcome may arrive through the event loop, so the loop is run until it does. If it never
    // comes, the expectation fails and the fallback below returns failed.
    EXPECT_TRUE(pumpUntil([&] { return outcome.has_value(); }));
    return outcome.value_or(MusicStart::failed);
  }

  FakeAudioPlayers players;
  std::unique_ptr<GeneratedMusicPlayer> player_;
};

TEST_F(GeneratedMusicPlayerTest, APlayStartsLoopingOrOnceAtItsClampedVolume) {
  struct Case {
    bool loop;
    double volume;
    double applied;
  };
  // The second volume is above the range and the third below it: 1.7 becomes 1.0 and -1 becomes
  // 0.0, while 0.3 passes unchanged.
  for (const Case& c : {Case{true, 0.3, 0.3}, Case{false, 1.7, 1.0}, Case{true, -1, 0.0}}) {
    EXPECT_EQ(playNow(musicTrack("t1"), c.loop, c.volume), MusicStart::started);
    EXPECT_EQ(players.last().looping, c.loop);
    EXPECT_DOUBLE_EQ(players.last().volumes.back(), c.applied);
    EXPECT_EQ(player().currentTrack(), musicTrack("t1"));
  }
  EXPECT_EQ(players.logs.size(), 1u) << "one platform player for the process";
  EXPECT_EQ(players.last().sources.back().path, cached("t1.c1.v2.s2.wav"));
}

TEST_F(GeneratedMusicPlayerTest, TheEndOfATrackForgetsItAndCallsBackOnce) {
  int completions = 0;
  player().setOnComplete([&] { ++completions; });
  ASSERT_EQ(playNow(musicTrack("t1"), false, 0.5), MusicStart::started);
  players.last().state(PlayerState::Completed);
  // The first end already cleared the current track, so a repeated Completed state finds nothing
  // to finish and the callback does not run again.
  players.last().state(PlayerState::Completed);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(player().currentTrack(), std::nullopt);
}

TEST_F(GeneratedMusicPlayerTest, PauseAndResumeActOnlyWhileThereIsATrack) {
  ASSERT_EQ(playNow(musicTrack("t1"), true, 0.5), MusicStart::started);
  player().pause();
  player().resume();
  player().stop();
  // After the stop there is no track, so this pair must not reach the audio player. Both counts
  // stay at 1, from the pair before the stop.
  player().pause();
  player().resume();
  EXPECT_EQ(players.last().pauses, 1);
  EXPECT_EQ(players.last().resumes, 1);
  EXPECT_EQ(player().currentTrack(), std::nullopt);
}

TEST_F(GeneratedMusicPlayerTest, AFailedRenderOrARefusedFileReportsFailureAndForgetsTheTrack) {
  gate.fail(9);
  EXPECT_EQ(playNow(musicTrack("t9", 9), true, 0.5), MusicStart::failed);
  EXPECT_EQ(player().currentTrack(), std::nullopt);
  // The render failed before anything could be played, so no audio player was made. The second
  // half needs one and therefore starts a track first, then makes the fake refuse the next file.
  EXPECT_TRUE(players.logs.empty());

  ASSERT_EQ(playNow(musicTrack("t1"), true, 0.5), MusicStart::started);
  players.last().refuseSources = true;
  EXPECT_EQ(playNow(musicTrack("t2"), true, 0.5), MusicStart::failed);
  EXPECT_EQ(player().currentTrack(), std::nullopt);
}

TEST_F(GeneratedMusicPlayerTest, ALaterPlayOrAStopSupersedesAPlayStillRendering) {
  gate.hold();
  std::vector<MusicStart> outcomes;
  player().play(musicTrack("a", 1), true, 0.5, [&](MusicStart o) { outcomes.push_back(o); });
  player().play(musicTrack("b", 2), true, 0.5, [&](MusicStart o) { outcomes.push_back(o); });
  // Renders are released by seed, and b, the later request, is let through first. It starts; when
  // a lands afterwards it is reported as superseded and does not replace b. The callback runs for
  // both, in the order in which they settle.
  gate.release(2);
  ASSERT_TRUE(pumpUntil([&] { return outcomes.size() == 1; }));
  gate.release(1);
  ASSERT_TRUE(pumpUntil([&] { return outcomes.size() == 2; }));
  EXPECT_EQ(outcomes, (std::vector<MusicStart>{MusicStart::started, MusicStart::superseded}));
  EXPECT_EQ(player().currentTrack(), musicTrack("b", 2));

  // A render that fails after a later play started leaves that play's track alone, so its end
  // is still reported.
  gate.fail(4);
  player().play(musicTrack("d", 4), false, 0.5, [&](MusicStart o) { outcomes.push_back(o); });
  player().play(musicTrack("b", 2), false, 0.5, [&](MusicStart o) { outcomes.push_back(o); });
  // No event loop runs between the play and this check: a cached file is reported before play
  // returns. The render of d is still held at this point.
  ASSERT_EQ(outcomes.size(), 3u) << "b's file is cached";
  gate.release(4);
  ASSERT_TRUE(pumpUntil([&] { return outcomes.size() == 4; }));
  EXPECT_EQ(outcomes.back(), MusicStart::superseded);
  EXPECT_EQ(player().currentTrack(), musicTrack("b", 2));
  int completions = 0;
  // Set only now, after d has failed. The end of b must still be reported, which would not happen
  // if the failure of d had cleared the current track.
  player().setOnComplete([&] { ++completions; });
  players.last().state(PlayerState::Completed);
  EXPECT_EQ(completions, 1);

  player().play(musicTrack("c", 3), true, 0.5, [&](MusicStart o) { outcomes.push_back(o); });
  player().stop();
  // The stop came while c was rendering, so c lands with no claim to play and is reported as
  // superseded, although no other track took its place.
  gate.release(3);
  ASSERT_TRUE(pumpUntil([&] { return outcomes.size() == 5; }));
  EXPECT_EQ(outcomes.back(), MusicStart::superseded);
  // Both sources are b, once from its render and once from the cache. Neither a nor c nor d was
  // handed to the audio player.
  EXPECT_EQ(players.last().sources.size(), 2u);
}

}  // namespace
}  // namespace nolvex::testing
