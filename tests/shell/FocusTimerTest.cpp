/*
 * Runs focus sessions on a fake clock, with held timers, a recording sound engine and a recording
 * announcer in place of the real ones. Starting the timer asks the engine for sound, and the
 * engine's started callback waits until the test calls finishStart. Time passes only through wait,
 * and a phase ends only through firePhaseTimer, so a test moves the clock first and then fires the
 * timer. Results are read from the timer's state, the task blocks in the database and the two
 * recorders. The last test checks on its own how a session's sound is chosen from the stored
 * settings.
 */
#include <gtest/gtest.h>

#include "data/DatabaseProvider.h"
#include "models/task/CompletedSegment.h"
#include "shell/HeldTimers.h"
#include "state/focus/AmbientSoundEngine.h"
#include "state/focus/FocusSound.h"
#include "state/focus/PomodoroNotifier.h"
#include "state/focus/TimerNotifier.h"
#include "state/repository/TaskRepository.h"
#include "support/AppFixture.h"

namespace nolvex {
namespace {

// Records what the timer asks of the sound; a start finishes only when the test says so.
class HeldEngine final : public AmbientSoundEngine {
 public:
  // Keeps the callback instead of calling it, which holds the session between asked for and
  // started. A second start before finishStart replaces the first callback.
  void start(std::optional<AmbientSound> sound, double volume,
             std::function<void()> started) override {
    calls << QStringLiteral("start");
    this->sound = sound;
    this->volume = volume;
    pending = std::move(started);
  }
  void pause() override { calls << QStringLiteral("pause"); }
  void resume() override { calls << QStringLiteral("resume"); }
  void stop() override { calls << QStringLiteral("stop"); }
  void setVolume(double level) override { calls << QStringLiteral("volume %1").arg(level); }

  void finishStart() {
    // Taking the callback out before calling it makes a second finishStart do nothing, and keeps a
    // new one that the call itself may set.
    if (auto fn = std::exchange(pending, nullptr)) fn();
  }

  QStringList calls;
  std::optional<AmbientSound> sound;
  double volume = 0;
  std::function<void()> pending;
};

class HeardAnnouncements final : public PomodoroNotifier {
 public:
  // Disabled announcements are recorded too, with " | off" at the end, so an empty list means that
  // announce was not called at all.
  void announce(const QString& title, const QString& body, bool enabled) override {
    heard << (title + QStringLiteral(" | ") + body +
              (enabled ? QString() : QStringLiteral(" | off")));
  }
  QStringList heard;
};

class FocusTimerTest : public testing::AppFixture {
 protected:
  // The overrides must precede the first read of the timer. Each pointer is converted to its
  // interface type for the provider, while the fixture keeps the concrete one to inspect.
  FocusTimerTest() {
    container().overrideWith(alertTimersProvider, std::shared_ptr<AlertTimers>(timers));
    container().overrideWith(ambientSoundEngineProvider,
                             std::shared_ptr<AmbientSoundEngine>(engine));
    container().overrideWith(pomodoroNotifierProvider,
                             std::shared_ptr<PomodoroNotifier>(announcements));
  }

  TimerNotifier& timer() { return container().read(timerProvider); }
  AppDatabase& db() { return *container().read(databaseProvider); }
  TaskBlocks blocks() { return db().getAllBlocks().value(); }

  // A failed assertion here leaves only this helper, not the test that called it.
  void setStats(const std::function<void(AppStatsCompanion&)>& change) {
    AppStatsCompanion row;
    change(row);
    ASSERT_TRUE(
        db().upsertAppStats(AppStatsCompanion::insert(QString::fromLatin1(kAppStatsId), row)));
  }

  // Fires the held phase timer of that length; the growth and keep-alive ticks stay held.
  void firePhaseTimer(std::chrono::milliseconds length) {
    for (const auto& entry : timers->live()) {
      if (entry->delay != length) continue;
      // Marked as fired before the call, so a timer of the same length started by the callback is
      // the one found next time.
      entry->live = false;
      entry->fire();
      return;
    }
    FAIL() << "no phase timer of that length";
  }

  // Lets the fake clock run on by whole seconds.
  void wait(qint64 seconds) { clock().advanceSeconds(seconds); }

  std::shared_ptr<testing::HeldTimers> timers = std::make_shared<testing::HeldTimers>();
  std::shared_ptr<HeldEngine> engine = std::make_shared<HeldEngine>();
  std::shared_ptr<HeardAnnouncements> announcements = std::make_shared<HeardAnnouncements>();
};

TEST_F(FocusTimerTest, ShortSessionsAreDeletedAndAMinuteIsKeptAsACompletedRecord) {
  // One second either side of the limit: 59 is deleted, 60 is kept. The second round finds a
  // single block only because the first left none.
  for (const qint64 seconds : {59, 60}) {
    SCOPED_TRACE(seconds);
    timer().start();
    engine->finishStart();
    ASSERT_EQ(blocks().size(), 1u);
    EXPECT_EQ(blocks().front().title, QStringLiteral("Focus session"));
    wait(seconds);
    const TimerStopResult stopped = timer().stop();
    EXPECT_EQ(stopped.focusTime, std::chrono::seconds(seconds));
    EXPECT_EQ(timer().state(), TarpinTimerState{});
    if (seconds < 60) {
      EXPECT_TRUE(blocks().empty());
      continue;
    }
    ASSERT_EQ(blocks().size(), 1u);
    const TaskBlock kept = blocks().front();
    EXPECT_EQ(kept.title, QStringLiteral("Focus session · 1m"));
    EXPECT_EQ(kept.state, QStringLiteral("completed"));
    EXPECT_EQ(decodeCompletedSegments(kept.completedSegmentsJson).size(), 1);
  }
}

TEST_F(FocusTimerTest, StoppingAnIdleTimerWritesNothing) {
  const TimerStopResult stopped = timer().stop();
  EXPECT_EQ(stopped.focusTime, std::chrono::milliseconds(0));
  EXPECT_FALSE(stopped.sessionStartedAt);
  EXPECT_TRUE(blocks().empty());
}

TEST_F(FocusTimerTest, PausedTimeDoesNotCountAndStartingARunningTimerChangesNothing) {
  timer().start();
  engine->finishStart();
  wait(30);
  // Adds neither a block nor an engine call: the list checked at the end has one "start", and its
  // "resume" comes from the start after the pause.
  timer().start();
  EXPECT_EQ(blocks().size(), 1u);
  timer().pause();
  wait(600);
  timer().start();
  wait(29);
  // 30 + 29 = 59 seconds; the 600 paused ones are left out. That is under a minute, so the block
  // is deleted as well.
  EXPECT_EQ(timer().stop().focusTime, std::chrono::seconds(59));
  EXPECT_TRUE(blocks().empty());
  EXPECT_EQ(engine->calls, (QStringList{"start", "pause", "resume", "stop"}));
}

TEST_F(FocusTimerTest, AStopWhileTheSoundStillStartsLeavesNoSessionBehind) {
  // With phases on, a late started callback would have a phase timer to set, which the check for
  // live timers would catch.
  setStats([](AppStatsCompanion& row) { row.pomodoroEnabled = true; });
  timer().start();
  wait(5);
  timer().stop();
  EXPECT_TRUE(blocks().empty());
  // The callback arrives after the stop and must not bring the session back.
  engine->finishStart();
  EXPECT_EQ(timer().state(), TarpinTimerState{});
  EXPECT_TRUE(timers->live().empty());
  EXPECT_EQ(engine->calls.last(), QStringLiteral("stop"));
}

TEST_F(FocusTimerTest, PomodoroAlternatesWorkAndBreakAndAnnouncesEachChange) {
  setStats([](AppStatsCompanion& row) { row.pomodoroEnabled = true; });
  timer().start();
  engine->finishStart();
  EXPECT_EQ(timer().state().phase, PomodoroPhase::Work);
  EXPECT_EQ(timer().state().phaseRemainingAt(clock().now()), std::chrono::minutes(25));

  // Moving the clock fires nothing by itself, so each phase change takes both steps.
  wait(25 * 60);
  firePhaseTimer(std::chrono::minutes(25));
  EXPECT_EQ(timer().state().status, TimerStatus::Paused);
  EXPECT_EQ(timer().state().phase, PomodoroPhase::BreakTime);
  EXPECT_EQ(timer().state().elapsed, std::chrono::minutes(25));
  EXPECT_EQ(announcements->heard,
            QStringList{QStringLiteral("Break time | Nice work — step away for a few minutes.")});
  // At the change to the break the block ends 30 seconds ahead of the clock, not at it.
  EXPECT_EQ(blocks().front().end, clock().now().addSecs(30));

  wait(5 * 60);
  firePhaseTimer(std::chrono::minutes(5));
  EXPECT_EQ(timer().state().status, TimerStatus::Running);
  EXPECT_EQ(timer().state().phase, PomodoroPhase::Work);
  // Still 25 minutes: the five of the break are not counted as focus time.
  EXPECT_EQ(timer().state().elapsed, std::chrono::minutes(25));
  EXPECT_EQ(announcements->heard.last(), QStringLiteral("Back to work | Break's over."));
}

TEST_F(FocusTimerTest, AfterAPauseTheSessionRunsWithoutPhases) {
  setStats([](AppStatsCompanion& row) {
    row.pomodoroEnabled = true;
    row.notificationsEnabled = false;
  });
  timer().start();
  engine->finishStart();
  timer().pause();
  // Pausing by hand drops the phase, and starting again does not bring it back, unlike the pause
  // that a break makes.
  EXPECT_FALSE(timer().state().phase);
  timer().start();
  EXPECT_FALSE(timer().state().phase);
  EXPECT_TRUE(announcements->heard.isEmpty());
}

// A stored sound id decides first. Without one, the tuning must switch the theme sound on; then
// its override is taken, and after that the theme pack's sound, with meditation for an unknown
// pack.
TEST(FocusSoundTest, StoredSoundThenThemeSoundWhenSwitchedOn) {
  EXPECT_FALSE(focusSessionSound(std::nullopt));
  AppStat row;
  row.ambientSoundId = QStringLiteral("rain");
  EXPECT_EQ(focusSessionSound(row), AmbientSound::rain);
  row.ambientSoundId.reset();
  EXPECT_FALSE(focusSessionSound(row));
  row.ambientTuningJson = QStringLiteral("not json");
  // Tuning that cannot be parsed counts as switched off, not as an error.
  EXPECT_FALSE(focusSessionSound(row));
  row.ambientTuningJson = QStringLiteral(R"({"useThemeSound":true,"soundOverride":"ocean"})");
  EXPECT_EQ(focusSessionSound(row), AmbientSound::ocean);
  row.ambientTuningJson = QStringLiteral(R"({"useThemeSound":true})");
  row.themePackId = QStringLiteral("no such pack");
  EXPECT_EQ(focusSessionSound(row), AmbientSound::meditation);
}

}  // namespace
}  // namespace nolvex
