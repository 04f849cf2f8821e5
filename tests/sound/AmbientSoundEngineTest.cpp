// The ambient sound engine over two fake players and a stepped clock: which player sounds, at
// which volume and in which loop mode, through starts, stops, crossfades and pauses.

#include <gtest/gtest.h>

#include <QMap>
#include <cmath>
#include <numbers>

#include "sound/SteppedLoopClock.h"
#include "state/focus/RealAmbientPlayer.h"
#include "state/focus/RealAmbientSoundEngine.h"
#include "support/FakeAudio.h"

namespace nolvex::testing {
namespace {

using namespace std::chrono_literals;

// The tests address the player's two timers by their intervals, both to step them and to count how
// many are running.
constexpr auto kPollEvery = RealAmbientPlayer::kPoll;
constexpr auto kFadeEvery = RealAmbientPlayer::kFadeStep;

// Joins a real engine and a real player to fake audio outputs. Time moves only through the stepped
// clock, and a file's length, position and state are whatever a test writes into the logs.
class AmbientSoundEngineTest : public ::testing::Test {
 protected:
  AmbientSoundEngineTest() {
    // Created in separate statements because the order fixes the logs: the first player is a(),
    // the second b(). As arguments of one call their order would be unspecified.
    auto a = players.createPlayer();
    auto b = players.createPlayer();
    auto player = std::make_unique<RealAmbientPlayer>(std::move(a), std::move(b), clock);
    engine = std::make_unique<RealAmbientSoundEngine>(
        [this](AmbientSound sound, std::function<void(std::optional<QString>)> done) {
          // The path is looked up when the engine asks, not when a held answer lands, so later
          // changes to files do not alter a waiting start.
          const std::optional<QString> path =
              files.contains(sound) ? std::optional<QString>(files.value(sound)) : std::nullopt;
          if (holdFiles) {
            held.push_back([done, path] { done(path); });
          } else {
            done(path);
          }
        },
        std::move(player));
  }

  FakePlayerLog& a() { return *players.logs[0]; }
  FakePlayerLog& b() { return *players.logs[1]; }
  void landHeldFiles() {
    // The list is moved out first, so a landing callback that asks for another file adds to a
    // fresh list and not to the one being walked.
    auto pending = std::move(held);
    held.clear();
    for (auto& land : pending) land();
  }
  // Starts an MP3 of the given length and steps the poll until its crossfade begins.
  void crossfadeAnMp3(double level) {
    files[AmbientSound::rain] = QStringLiteral("/sounds/rain.mp3");
    // With 6,500 ms in all, the position 3,300 set below leaves 3,200 ms, which is where the
    // crossfade starts.
    a().durationMs = 6'500;
    engine->start(AmbientSound::rain, level, {});
    a().positionMs = 3'300;
    clock->step(kPollEvery);
  }

  FakeAudioPlayers players;
  std::shared_ptr<SteppedLoopClock> clock = std::make_shared<SteppedLoopClock>();
  QMap<AmbientSound, QString> files{{AmbientSound::lofiStudy, QStringLiteral("/sounds/lofi.wav")},
                                   {AmbientSound::calm, QStringLiteral("/focus/calm.v2.s3.wav")}};
  // While true, answers queue in held until landHeldFiles runs, which stands for a file that takes
  // time to prepare.
  bool holdFiles = false;
  std::vector<std::function<void()>> held;
  // Declared last, so it is destroyed before the files, the held list and the clock that it and
  // its file callback use.
  std::unique_ptr<RealAmbientSoundEngine> engine;
};

TEST_F(AmbientSoundEngineTest, StartWithNoSoundStopsAndAStopWithNothingStartedCallsNoPlayer) {
  engine->stop();
  engine->pause();
  engine->resume();
  EXPECT_EQ(a().stops + b().stops + a().pauses + a().plays, 0);

  int started = 0;
  engine->start(AmbientSound::lofiStudy, 0.4, [&] { ++started; });
  EXPECT_EQ(started, 1);
  EXPECT_EQ(a().plays, 1);
  // Taken as a base because starting a sound may itself stop the player first; only the one
  // further stop matters here.
  const int stopsBefore = a().stops;
  engine->start(std::nullopt, 0.4, [&] { ++started; });
  EXPECT_EQ(started, 2) << "a start with nothing to play still finishes";
  EXPECT_EQ(a().stops, stopsBefore + 1);
  EXPECT_FALSE(engine->isActive());

  engine->start(AmbientSound::rain, 0.4, {});  // no file for rain here
  EXPECT_EQ(a().plays, 1);
  EXPECT_FALSE(engine->isActive());
}

TEST_F(AmbientSoundEngineTest, VolumesAreClampedAndBeforeAnySoundOnlyStored) {
  engine->setVolume(0.3);
  // No volume reaches a player before there is something to play.
  EXPECT_TRUE(a().volumes.empty());
  EXPECT_TRUE(b().volumes.empty());

  engine->start(AmbientSound::lofiStudy, 1.7, {});
  ASSERT_FALSE(a().volumes.empty());
  EXPECT_DOUBLE_EQ(a().volumes.back(), 1.0);
  struct Case {
    double asked;
    double applied;
  };
  // NaN is the odd case: it compares false with both bounds, so a plain clamp would pass it on to
  // the player. It must become 0.
  for (const Case& c : {Case{-0.2, 0.0}, Case{0.35, 0.35}, Case{2.0, 1.0}, Case{NAN, 0.0}}) {
    engine->setVolume(c.asked);
    EXPECT_DOUBLE_EQ(a().volumes.back(), c.applied) << c.asked;
  }
  EXPECT_TRUE(b().volumes.empty());
}

TEST_F(AmbientSoundEngineTest, WavFilesLoopInThePlayersOwnModeWithoutAPoll) {
  for (AmbientSound sound : {AmbientSound::lofiStudy, AmbientSound::calm}) {
    engine->start(sound, 0.5, {});
    EXPECT_TRUE(a().looping);
    ASSERT_FALSE(a().sources.empty());
    EXPECT_EQ(a().sources.back().path, files.value(sound));
    // The player repeats the file by itself, so nothing has to watch its position.
    EXPECT_EQ(clock->running(kPollEvery), 0);
  }
  EXPECT_EQ(b().plays, 0);
}

TEST_F(AmbientSoundEngineTest, ShortOrUnmeasuredMp3sSwitchToTheOwnLoopAtTheFirstPoll) {
  // 6,400 ms is the longest length still looped by the player itself, being twice the 3,200 ms of
  // a crossfade; 0 means the length is not known.
  for (const qint64 length : {qint64{6'400}, qint64{0}}) {
    files[AmbientSound::ocean] = QStringLiteral("/sounds/ocean.mp3");
    a().durationMs = length;
    engine->start(AmbientSound::ocean, 0.5, {});
    // Without this state the unmeasured file would be given more polls to tell its length, and the
    // loop would not switch at the first one.
    a().state(PlayerState::Playing);
    EXPECT_FALSE(a().looping) << length;
    EXPECT_EQ(clock->running(kPollEvery), 1);
    clock->step(kPollEvery);
    EXPECT_TRUE(a().looping) << length;
    EXPECT_EQ(clock->running(kPollEvery), 0) << length;
    EXPECT_EQ(b().plays, 0);
  }
}

TEST_F(AmbientSoundEngineTest, AFileStillLoadingIsGivenTimeToTellItsLength) {
  files[AmbientSound::rain] = QStringLiteral("/sounds/rain.mp3");
  engine->start(AmbientSound::rain, 0.5, {});
  clock->step(kPollEvery, 5);
  EXPECT_FALSE(a().looping) << "not playing yet: the length may still come";
  a().durationMs = 6'500;
  a().state(PlayerState::Playing);
  a().positionMs = 3'300;
  clock->step(kPollEvery);
  EXPECT_EQ(b().plays, 1) << "the length came and the crossfade began";

  // Puts the fake back to unmeasured and not playing, so the second start has to run the whole
  // wait.
  a().durationMs = 0;
  a().positionMs = 0;
  a().state(PlayerState::Stopped);
  engine->start(AmbientSound::rain, 0.5, {});
  // One poll short of the limit the player still waits; the next poll gives up and turns its own
  // loop on.
  clock->step(kPollEvery, RealAmbientPlayer::kLengthWaitPolls - 1);
  EXPECT_FALSE(a().looping);
  clock->step(kPollEvery);
  EXPECT_TRUE(a().looping) << "a file that never plays is looped by the player after 3 s";
  EXPECT_EQ(clock->running(kPollEvery), 0);
}

TEST_F(AmbientSoundEngineTest, ALongerMp3CrossfadesFromThePollAtItsLastThreeSeconds) {
  files[AmbientSound::rain] = QStringLiteral("/sounds/rain.mp3");
  a().durationMs = 6'500;
  engine->start(AmbientSound::rain, 0.8, {});
  // One millisecond early: 6,500 - 3,299 leaves 3,201 ms, so even repeated polls start nothing.
  a().positionMs = 3'299;
  clock->step(kPollEvery, 3);
  EXPECT_EQ(b().plays, 0);
  EXPECT_EQ(clock->running(kFadeEvery), 0);

  a().positionMs = 3'300;
  clock->step(kPollEvery);
  EXPECT_EQ(b().plays, 1);
  ASSERT_EQ(b().sources.size(), 1u);
  EXPECT_EQ(b().sources.back().path, QStringLiteral("/sounds/rain.mp3"));
  EXPECT_FALSE(b().looping);
  ASSERT_FALSE(b().volumes.empty());
  // The incoming player is silenced before it is faded in; otherwise it would be heard at full
  // level for a moment.
  EXPECT_DOUBLE_EQ(b().volumes.front(), 0.0);
  EXPECT_EQ(clock->running(kFadeEvery), 1);
  clock->step(kPollEvery, 4);
  EXPECT_EQ(b().plays, 1) << "the poll rests while the crossfade runs";
}

TEST_F(AmbientSoundEngineTest, TheCrossfadeFollowsTheEqualPowerCurveAndThePlayersTakeTurns) {
  crossfadeAnMp3(0.8);
  clock->step(kFadeEvery, 16);
  // Step 16 of 32 is the angle pi/4, where sine and cosine are both about 0.7071, so each player
  // is at about 0.566. The squares add up to 0.64, the square of the level 0.8, as they do at each
  // step of the curve.
  const double half = 0.8 * std::sin(std::numbers::pi / 4);
  EXPECT_NEAR(b().volumes.back(), half, 1e-9);
  EXPECT_NEAR(a().volumes.back(), half, 1e-9);
  EXPECT_NEAR(half / 0.8, 0.70711, 1e-5);
  EXPECT_EQ(a().stops, 1) << "only the stop before the first play so far";

  clock->step(kFadeEvery, 16);
  EXPECT_NEAR(b().volumes.back(), 0.8, 1e-9);
  EXPECT_NEAR(a().volumes.back(), 0.0, 1e-9);
  EXPECT_EQ(a().stops, 2) << "the outgoing player stops at step 32";
  EXPECT_EQ(clock->running(kFadeEvery), 0);

  // The next pass: player B is in front, and A comes in.
  b().positionMs = 3'300;
  b().durationMs = 0;  // the length measured first serves every pass
  // The poll must now read B's position, since A has stopped and its own position is stale.
  clock->step(kPollEvery);
  EXPECT_EQ(a().plays, 2);
  EXPECT_DOUBLE_EQ(a().volumes.back(), 0.0);
  clock->step(kFadeEvery, 32);
  EXPECT_EQ(b().stops, 2);
  EXPECT_NEAR(a().volumes.back(), 0.8, 1e-9);
}

TEST_F(AmbientSoundEngineTest, PausingMidCrossfadeFreezesItAndResumeGoesOnFromTheSameStep) {
  crossfadeAnMp3(1.0);
  clock->step(kFadeEvery, 8);
  // Counts of writes are compared, not levels, so even writing the same volume again during the
  // pause would show.
  const auto volumesA = a().volumes.size();
  const auto volumesB = b().volumes.size();
  engine->pause();
  // Mid-crossfade both players sound, so both have to be paused and later resumed.
  EXPECT_EQ(a().pauses, 1);
  EXPECT_EQ(b().pauses, 1);
  clock->step(kFadeEvery, 10);
  clock->step(kPollEvery, 10);
  EXPECT_EQ(a().volumes.size(), volumesA);
  EXPECT_EQ(b().volumes.size(), volumesB);

  engine->resume();
  EXPECT_EQ(a().resumes, 1);
  EXPECT_EQ(b().resumes, 1);
  clock->step(kFadeEvery);
  // Eight steps ran before the pause, so the next is 9 of 32. A crossfade begun anew would give
  // the sine for step 1.
  EXPECT_NEAR(b().volumes.back(), std::sin(9.0 / 32 * std::numbers::pi / 2), 1e-9);
}

TEST_F(AmbientSoundEngineTest, AVolumeSetDuringACrossfadeWaitsForTheNextStep) {
  crossfadeAnMp3(1.0);
  clock->step(kFadeEvery, 4);
  const auto volumesA = a().volumes.size();
  const auto volumesB = b().volumes.size();
  engine->setVolume(0.5);
  // Writing 0.5 to both players at once would leave the curve and be heard as a jump.
  EXPECT_EQ(a().volumes.size(), volumesA);
  EXPECT_EQ(b().volumes.size(), volumesB);
  clock->step(kFadeEvery);
  // This is step 5, already scaled by the new level: B gets about 0.5 * 0.243 and A about 0.5 *
  // 0.970.
  const double angle = 5.0 / 32 * std::numbers::pi / 2;
  EXPECT_NEAR(b().volumes.back(), 0.5 * std::sin(angle), 1e-9);
  EXPECT_NEAR(a().volumes.back(), 0.5 * std::cos(angle), 1e-9);
}

TEST_F(AmbientSoundEngineTest, AStopBeforeTheRenderLandsLeavesBothPlayersSilent) {
  holdFiles = true;
  int started = 0;
  engine->start(AmbientSound::calm, 0.5, [&] { ++started; });
  engine->stop();
  // The answer arrives for a start that the stop has cancelled, so it must neither play nor report
  // that start as finished.
  landHeldFiles();
  EXPECT_EQ(a().plays + b().plays, 0);
  EXPECT_FALSE(engine->isActive());
  EXPECT_EQ(started, 0);
}

TEST_F(AmbientSoundEngineTest, OfTwoWaitingStartsOnlyTheLatestPlays) {
  holdFiles = true;
  files[AmbientSound::rain] = QStringLiteral("/sounds/rain.wav");
  engine->start(AmbientSound::calm, 0.5, {});
  engine->start(AmbientSound::rain, 0.5, {});
  // The answers land in the order asked, calm first. That one is outdated by the second start and
  // must not even load its file, hence the single source below.
  landHeldFiles();
  EXPECT_EQ(a().plays, 1);
  ASSERT_EQ(a().sources.size(), 1u);
  EXPECT_EQ(a().sources.back().path, QStringLiteral("/sounds/rain.wav"));
  EXPECT_EQ(b().plays, 0);
}

TEST_F(AmbientSoundEngineTest, APauseWhileTheFileIsPreparedStartsTheSoundPaused) {
  holdFiles = true;
  engine->start(AmbientSound::calm, 0.5, {});
  // Nothing plays yet, so the engine has to remember the pause and apply it once the file lands:
  // the sound is started and paused right after, ready for resume.
  engine->pause();
  landHeldFiles();
  EXPECT_EQ(a().plays, 1);
  EXPECT_EQ(a().pauses, 1);
  engine->resume();
  EXPECT_EQ(a().resumes, 1);
}

TEST_F(AmbientSoundEngineTest, WithoutAudioPlayersEveryCallIsSilent) {
  RealAmbientSoundEngine silent(
      [](AmbientSound, std::function<void(std::optional<QString>)> done) {
        // The file is found, so the silence comes from the missing players and not from a missing
        // path.
        done(QStringLiteral("/sounds/rain.mp3"));
      },
      std::make_unique<RealAmbientPlayer>(nullptr, nullptr, clock));
  int started = 0;
  silent.start(AmbientSound::rain, 0.5, [&] { ++started; });
  silent.setVolume(0.2);
  silent.pause();
  silent.resume();
  silent.stop();
  // The start still reports that it finished, so a caller waiting for it is not left hanging.
  EXPECT_EQ(started, 1);
  // An MP3 would normally start the poll; with no player to watch, none may be left running.
  EXPECT_EQ(clock->running(kPollEvery), 0);
}

}  // namespace
}  // namespace nolvex::testing
