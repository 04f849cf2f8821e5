// The music library's playback rules over the repository, fake players and a held render job:
// discovery, looping, shuffling, pausing, stopping, the volume, removal and failed renders.

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QThread>
#include <algorithm>

#include "CacheTesting.h"
#include "MusicRenderGate.h"
#include "data/AppDatabase.h"
#include "data/AppStatsQueries.h"
#include "data/DatabaseProvider.h"
#include "state/repository/SettingsStore.h"
#include "state/repository/TaskRepository.h"
#include "state/sound/GeneratedMusicCache.h"
#include "state/sound/GeneratedMusicPlayer.h"
#include "state/sound/MusicLibraryController.h"
#include "support/AppFixture.h"
#include "support/EventLoopWait.h"
#include "support/FakeAudio.h"
#include "utils/sound/TrackComposer.h"

namespace nolvex::testing {
namespace {

// Drives a MusicLibraryController over the fixture's settings store, with fake players for the
// platform's and a gate as the render job. Tests steer both ends: the gate decides when a render
// finishes or fails, and a Completed state sent to the fake player moves a shuffle on. Results
// come back through the event loop, so a test pumps until a play or an answer is there before
// checking it. The controller is built on the first use of library(), which stored() and state()
// also go through.
class MusicLibraryControllerTest : public AppFixture {
 protected:
  // A test that wants another `seed` must set it before the first call, because the controller
  // takes its random source here, once.
  MusicLibraryController& library() {
    if (!controller_) {
      player_ = std::make_shared<GeneratedMusicPlayer>(
          std::make_shared<GeneratedMusicCache>(
              [this] { return Result<QString>::success(supportFolder()); }, gate.job()),
          [this] { return players.createPlayer(); });
      controller_ = std::make_unique<MusicLibraryController>(
          container().read(taskRepositoryProvider), player_, SeededRandom(seed));
    }
    return *controller_;
  }
  SettingsStore& settings() { return container().read(taskRepositoryProvider)->settings(); }
  QList<GeneratedTrack> stored() { return library().library(); }
  // Only id, seed and name vary. The seed is also the number by which gate.release() and
  // gate.fail() pick a render, so tracks rendered side by side need different seeds.
  GeneratedTrack track(const QString& id, qint64 trackSeed, const QString& name = "Ember") {
    return GeneratedTrack{id, name, trackSeed, 90, true, 64.0,
                          QDateTime(QDate(2026, 3, 5), QTime(14, 7)), 0, 0};
  }
  // Writes straight to the settings, past the controller, so the track is in the library without
  // having been played.
  GeneratedTrack storeTrack(const QString& id, qint64 trackSeed) {
    const GeneratedTrack made = track(id, trackSeed);
    EXPECT_TRUE(settings().addGeneratedTrack(made));
    return made;
  }
  QString cached(const QString& name) const {
    return QDir(supportFolder()).filePath(QStringLiteral("generated_music/") + name);
  }
  // The file names the one platform player was given, in order.
  QStringList played() const {
    QStringList names;
    if (players.logs.empty()) return names;
    for (const AudioSource& source : players.logs.front()->sources) {
      names << QFileInfo(source.path).fileName();
    }
    return names;
  }
  // `plays` is a running total for the player, so a test waiting for its second play passes 2, not
  // 1. The empty check comes first because last() needs a player to look at.
  bool waitForPlays(int count) {
    return pumpUntil([&] { return !players.logs.empty() && players.last().plays >= count; });
  }
  const MusicPlayerState& state() { return library().state(); }

  // Members are destroyed from the last to the first: the controller goes before its player, and
  // the fakes that both call into outlive them.
  MusicRenderGate gate;
  FakeAudioPlayers players;
  std::uint64_t seed = 11;
  std::shared_ptr<GeneratedMusicPlayer> player_;
  std::unique_ptr<MusicLibraryController> controller_;
};

TEST_F(MusicLibraryControllerTest, DiscoverComposesAFreshlyNamedTrackStoresItAndLoopsIt) {
  const auto names = trackNames();
  // Takes every name but the last, so names.back() is the only free one and the expected name does
  // not depend on the random source.
  for (int i = 0; i + 1 < static_cast<int>(names.size()); ++i) {
    GeneratedTrack taken = track(QString("old%1").arg(i), i, names[static_cast<size_t>(i)]);
    ASSERT_TRUE(settings().addGeneratedTrack(taken));
  }
  // Holding the render keeps the request open long enough to see isGenerating set and no answer
  // given yet.
  gate.hold();
  std::optional<Result<GeneratedTrack>> answer;
  library().discover([&](Result<GeneratedTrack> made) { answer = std::move(made); });
  EXPECT_TRUE(state().isGenerating) << "generating while the track renders";
  EXPECT_FALSE(answer);
  gate.releaseAll();
  ASSERT_TRUE(pumpUntil([&] { return answer.has_value(); }));
  ASSERT_TRUE(answer->ok());
  const GeneratedTrack made = answer->value();
  EXPECT_FALSE(state().isGenerating);

  EXPECT_EQ(made.name, names.back()) << "the one name not taken";
  EXPECT_GE(made.seed, 0);
  EXPECT_LT(made.seed, qint64{1} << 31);
  // Seed and length alone must bring the song back, as the entry stores no notes. The stored
  // length is the composed one, so composing with it again must not change it.
  const ComposedTrack again = composeTrack(made.seed, made.seconds);
  EXPECT_EQ(again.seconds, made.seconds) << "the composed length, which composes the same song";
  EXPECT_EQ(again.bpm, made.bpm);
  EXPECT_EQ(again.major, made.major);
  EXPECT_EQ(made.createdAt, clock().now());
  EXPECT_EQ(gate.lengths(), std::vector<double>{made.seconds});

  const QList<GeneratedTrack> kept = stored();
  // One fewer than all the names were stored above, and the new track makes up the difference.
  ASSERT_EQ(kept.size(), static_cast<qsizetype>(names.size()));
  EXPECT_EQ(kept.back().id, made.id);
  EXPECT_EQ(kept.back().played, 1);
  EXPECT_EQ(state().mode, MusicPlaybackMode::single);
  EXPECT_EQ(state().current->id, made.id);
  EXPECT_TRUE(players.last().looping);
  EXPECT_EQ(played(), QStringList{made.id + ".c1.v2.s2.wav"});
}

TEST_F(MusicLibraryControllerTest, ShufflingAOneTrackLibraryReplaysItAfterEachCompletion) {
  const GeneratedTrack only = storeTrack("only", 1);
  library().startShuffle();
  ASSERT_TRUE(waitForPlays(1));
  // A shuffle moves on when a track completes, so its player must not loop as a single track's
  // does.
  EXPECT_FALSE(players.last().looping);
  for (int round = 2; round <= 3; ++round) {
    players.last().state(PlayerState::Completed);
    ASSERT_TRUE(waitForPlays(round));
  }
  EXPECT_EQ(played(), QStringList(3, "only.c1.v2.s2.wav"));
  EXPECT_EQ(state().mode, MusicPlaybackMode::shuffle);
  // Each replay adds to the stored count, not just the first play.
  EXPECT_EQ(stored().front().played, 3);
}

TEST_F(MusicLibraryControllerTest, ShufflingAnEmptyLibraryComposesATrackFirst) {
  std::vector<bool> generating;
  // Notes the flag at every change, so even a brief switch to generating would be caught; shuffle
  // composes its first track without raising it.
  QObject::connect(&library(), &Notifier::changed, [&] { generating.push_back(state().isGenerating); });
  library().startShuffle();
  // Checked without pumping events: the track is composed and stored before startShuffle()
  // returns, and only the rendering and playing come later.
  ASSERT_EQ(stored().size(), 1);
  ASSERT_TRUE(waitForPlays(1));
  EXPECT_EQ(state().mode, MusicPlaybackMode::shuffle);
  EXPECT_EQ(state().current->id, stored().front().id);
  EXPECT_EQ(std::count(generating.begin(), generating.end(), true), 0);
}

TEST_F(MusicLibraryControllerTest, ShuffleNeverPicksTheTrackJustHeard) {
  for (const auto& [id, trackSeed] : {std::pair{"a", 1}, std::pair{"b", 2}, std::pair{"c", 3}}) {
    storeTrack(id, trackSeed);
  }
  library().startShuffle();
  ASSERT_TRUE(waitForPlays(1));
  QSet<QString> heard{state().current->id};
  // 200 further picks: if the last track were allowed, about one pick in three would repeat it, so
  // this many rounds would show it. The fixed seed keeps the sequence the same from run to run.
  for (int round = 2; round <= 201; ++round) {
    const QString before = state().current->id;
    players.last().state(PlayerState::Completed);
    ASSERT_TRUE(waitForPlays(round));
    ASSERT_NE(state().current->id, before) << "round " << round;
    heard.insert(state().current->id);
  }
  EXPECT_EQ(heard, QSet<QString>({"a", "b", "c"}));
}

TEST_F(MusicLibraryControllerTest, OfTwoQuickPlaysOnlyTheLaterIsHeardEvenWhenTheFirstRendersLast) {
  gate.hold();
  library().playTrack(track("first", 1));
  library().playTrack(track("second", 2));
  // Releases the later request first, so the earlier render finishes when its track is no longer
  // wanted.
  gate.release(2);
  ASSERT_TRUE(waitForPlays(1));
  gate.release(1);
  // The first track's file shows that its render did run to the end and was kept. Draining the
  // events then lets a late answer arrive before the checks that it was not played.
  ASSERT_TRUE(pumpUntil([&] { return QFileInfo::exists(cached("first.c1.v2.s2.wav")); }));
  drainEvents();
  EXPECT_EQ(played(), QStringList{"second.c1.v2.s2.wav"});
  EXPECT_EQ(state().current->id, "second");
  EXPECT_EQ(state().mode, MusicPlaybackMode::single);
}

TEST_F(MusicLibraryControllerTest, PausingNeedsATrackAndTogglesIt) {
  int changes = 0;
  QObject::connect(&library(), &Notifier::changed, [&] { ++changes; });
  // With no current track the call must not even notify, hence the count of changes.
  library().togglePause();
  EXPECT_EQ(changes, 0);
  EXPECT_FALSE(state().paused);

  library().playTrack(track("t", 1));
  ASSERT_TRUE(waitForPlays(1));
  library().togglePause();
  EXPECT_TRUE(state().paused);
  EXPECT_EQ(players.last().pauses, 1);
  library().togglePause();
  EXPECT_FALSE(state().paused);
  EXPECT_EQ(players.last().resumes, 1);
}

TEST_F(MusicLibraryControllerTest, StopReturnsTheVolumeToItsStartAndTheNextPlayUsesIt) {
  library().playTrack(track("t", 1));
  ASSERT_TRUE(waitForPlays(1));
  library().setVolume(0.5);
  EXPECT_DOUBLE_EQ(players.last().volumes.back(), 0.5);
  library().stop();
  EXPECT_EQ(state(), MusicPlayerState{});
  EXPECT_DOUBLE_EQ(state().volume, 0.16);
  library().playTrack(track("t", 1));
  // Two, because the play before stop() is still in the total.
  ASSERT_TRUE(waitForPlays(2));
  EXPECT_DOUBLE_EQ(players.last().volumes.back(), 0.16);

  // A volume above the range is held at 1.0.
  library().setVolume(3.0);
  EXPECT_DOUBLE_EQ(state().volume, 1.0);
}

TEST_F(MusicLibraryControllerTest, RemovingThePlayingTrackStopsItAndDeletesItsFilesAndEntry) {
  const GeneratedTrack playing = storeTrack("gone", 1);
  storeTrack("stays", 2);
  library().playTrack(playing);
  ASSERT_TRUE(waitForPlays(1));
  // Neither file comes from a render here: one stands for an unfinished write of the removed
  // track, the other for a neighbour's file that must survive.
  ASSERT_TRUE(putFile(cached("gone.c1.v2.s2.wav.part"), "left over"));
  ASSERT_TRUE(putFile(cached("stays.c1.v2.s2.wav"), QByteArray(100, 'x')));
  // Taken beforehand, so the check below counts only the stop that remove() causes.
  const int stops = players.last().stops;

  ASSERT_TRUE(library().remove(playing));
  EXPECT_EQ(players.last().stops, stops + 1);
  EXPECT_EQ(state(), MusicPlayerState{});
  EXPECT_FALSE(QFileInfo::exists(cached("gone.c1.v2.s2.wav")));
  EXPECT_FALSE(QFileInfo::exists(cached("gone.c1.v2.s2.wav.part")));
  EXPECT_TRUE(QFileInfo::exists(cached("stays.c1.v2.s2.wav")));
  ASSERT_EQ(stored().size(), 1);
  EXPECT_EQ(stored().front().id, "stays");
}

TEST_F(MusicLibraryControllerTest, AFailedRenderLeavesTheLibraryStoppedWithNoTrack) {
  gate.fail(7);
  library().playTrack(track("silent", 7));
  ASSERT_TRUE(pumpUntil([&] { return state().mode == MusicPlaybackMode::stopped; }));
  EXPECT_EQ(state().current, std::nullopt);
  EXPECT_TRUE(players.logs.empty());

  // A failure that a later request already replaced changes nothing.
  gate.hold();
  // The gate still fails seed 7, now only once it is released, by which time "heard" has replaced
  // the request.
  library().playTrack(track("silent", 7));
  library().playTrack(track("heard", 8));
  gate.release(7);
  // Two finished renders: the failure in the first half and this one.
  ASSERT_TRUE(pumpUntil([&] { return gate.finished() == 2; }));
  // Gives the failure time to reach the controller while "heard" is still held; releasing 8 at
  // once could let the play hide a wrong stop.
  QThread::msleep(20);
  drainEvents();
  gate.release(8);
  ASSERT_TRUE(waitForPlays(1));
  EXPECT_EQ(state().mode, MusicPlaybackMode::single);
  EXPECT_EQ(state().current->id, "heard");
}

TEST_F(MusicLibraryControllerTest, AnIdThatIsNoFileNameLeavesTheLibraryStoppedAndWritesNothing) {
  // Joined to the cache folder, this id would climb out of generated_music and name x.c1.v2.s2.wav
  // in the support folder, the path checked below. It is refused before any render starts.
  library().playTrack(track("../x", 1));
  ASSERT_TRUE(pumpUntil([&] { return state().mode == MusicPlaybackMode::stopped; }));
  EXPECT_EQ(gate.renders(), 0);
  EXPECT_FALSE(QFileInfo::exists(QDir(supportFolder()).filePath("x.c1.v2.s2.wav")));
  EXPECT_TRUE(players.logs.empty());
}

}  // namespace
}  // namespace nolvex::testing
