/*
 * Runs the focus timer and keeps three things in step with its state: the ambient sound, the
 * pomodoro phases and a task block in the repository. The first start() creates the block and
 * starts the sound, whose callback may begin a work phase; work and break then hand over to each
 * other through phaseTimer_. While the session lasts, growthTick_ or pauseKeepAlive_ keeps moving
 * the block's end. stop() drops the timers, resets the state and finalizes or discards the block.
 */
#include "state/focus/TimerNotifier.h"

#include "core/Clock.h"
#include "core/ClockTicks.h"
#include "core/Diagnostics.h"
#include "data/AppStatsQueries.h"
#include "state/focus/AmbientSoundEngine.h"
#include "state/focus/FocusSound.h"
#include "state/focus/PomodoroNotifier.h"
#include "state/repository/SettingsStore.h"
#include "state/repository/TaskFocusStore.h"
#include "state/repository/TaskRepository.h"
#include "state/repository/TaskStore.h"

namespace nolvex {
namespace {

constexpr double kDefaultVolume = 0.5;
constexpr int kTickEveryMs = 1000;
constexpr int kDefaultWorkMinutes = 25;
constexpr int kDefaultBreakMinutes = 5;

std::chrono::minutes workLength(const std::optional<AppStat>& row) {
  return std::chrono::minutes(row ? row->pomodoroWorkMinutes : kDefaultWorkMinutes);
}

std::chrono::minutes breakLength(const std::optional<AppStat>& row) {
  return std::chrono::minutes(row ? row->pomodoroBreakMinutes : kDefaultBreakMinutes);
}

bool announcementsOn(const std::optional<AppStat>& row) {
  return !row || row->notificationsEnabled;
}

}  // namespace

TimerNotifier::TimerNotifier(Container& container)
    : StateNotifier(TarpinTimerState{}),
      container_(container),
      engine_(container.read(ambientSoundEngineProvider)),
      pomodoro_(container.read(pomodoroNotifierProvider)),
      timers_(container.read(alertTimersProvider)) {}

TimerNotifier::~TimerNotifier() {
  *alive_ = false;
  // The flag above is cleared first, so a started callback that runs from here on returns without
  // touching this object.
  if (engine_) engine_->stop();
}

void TimerNotifier::start() {
  const TarpinTimerState before = state();
  if (before.status == TimerStatus::Running) return;
  pauseKeepAlive_.reset();
  TarpinTimerState next = before;
  next.status = TimerStatus::Running;
  next.runStartedAt = now();
  if (!next.sessionStartedAt) next.sessionStartedAt = next.runStartedAt;
  setState(next);
  armRepeating(growthTick_, &TimerNotifier::grow);
  // The old state is tested because next already has its session start. Without one this is a new
  // session; otherwise it is a resume, which keeps the block and only wakes the sound.
  if (!before.sessionStartedAt) {
    firstStart(generation_);
  } else if (engine_) {
    engine_->resume();
  }
}

void TimerNotifier::firstStart(quint64 generation) {
  const QDateTime start = now();
  auto created = container_.read(taskRepositoryProvider)
                     ->tasks()
                     .createBlock(start, start.addSecs(kShortestSession.count()),
                                  NewBlockOptions{.title = QStringLiteral("Focus session")});
  // After a failure the timer still runs, but without sound or phases; sessionTaskId_ stays empty,
  // so extendSession() and stop() leave the repository alone.
  if (!created) {
    printDiagnostic(QStringLiteral("could not start the focus session"), created.error());
    return;
  }
  sessionTaskId_ = created->id;
  const std::optional<AppStat> row = appStats();
  // Runs only once the sound plays or is known to be absent, so the time spent preparing it is not
  // taken from the first work phase.
  auto beginRhythm = [this, row] {
    if (row && row->pomodoroEnabled) beginWorkPhase(workLength(row));
  };
  if (!engine_) {
    beginRhythm();
    return;
  }
  std::weak_ptr<bool> alive = alive_;
  engine_->start(focusSessionSound(row), row ? row->ambientVolume : kDefaultVolume,
                 [this, alive, generation, beginRhythm] {
                   if (alive.expired() || !*alive.lock()) return;
                   // A stop() in the meantime has raised generation_: the session that asked for
                   // this sound is over, and no phase may begin for it.
                   if (generation != generation_) {
                     engine_->stop();
                     return;
                   }
                   beginRhythm();
                 });
}

void TimerNotifier::beginWorkPhase(std::chrono::minutes length) {
  TarpinTimerState next = state();
  next.phase = PomodoroPhase::Work;
  next.phaseEndsAt =
      now().addSecs(std::chrono::duration_cast<std::chrono::seconds>(length).count());
  setState(next);
  phaseTimer_ = timers_->start(length, [this] { onWorkPhaseElapsed(); });
}

void TimerNotifier::onWorkPhaseElapsed() {
  // A phase timer that fires in any other phase must not switch anything.
  if (state().phase != PomodoroPhase::Work) return;
  // The settings are read again at each switch, so a changed length or announcement switch applies
  // from here on.
  const std::optional<AppStat> row = appStats();
  growthTick_.reset();
  extendSession();
  if (engine_) engine_->pause();
  const std::chrono::minutes length = breakLength(row);
  const QDateTime at = now();
  TarpinTimerState next = state();
  // The run so far is folded into elapsed while runStartedAt is still set; clearing that first
  // would lose the work phase from the focus time.
  next.elapsed = next.elapsedAt(at);
  next.status = TimerStatus::Paused;
  next.runStartedAt.reset();
  next.phase = PomodoroPhase::BreakTime;
  // addSecs takes seconds, so the default break of 5 minutes becomes 300.
  next.phaseEndsAt = at.addSecs(std::chrono::duration_cast<std::chrono::seconds>(length).count());
  setState(next);
  phaseTimer_ = timers_->start(length, [this] { onBreakPhaseElapsed(); });
  // The break counts as paused, so the keep-alive takes over from the growth tick and the block
  // goes on reaching over the break.
  armRepeating(pauseKeepAlive_, &TimerNotifier::keepAlive);
  pomodoro_->announce(QStringLiteral("Break time"),
                      QStringLiteral("Nice work — step away for a few minutes."),
                      announcementsOn(row));
}

void TimerNotifier::onBreakPhaseElapsed() {
  if (state().phase != PomodoroPhase::BreakTime) return;
  const std::optional<AppStat> row = appStats();
  pauseKeepAlive_.reset();
  armRepeating(growthTick_, &TimerNotifier::grow);
  extendSession();
  if (engine_) engine_->resume();
  const std::chrono::minutes length = workLength(row);
  const QDateTime at = now();
  TarpinTimerState next = state();
  next.status = TimerStatus::Running;
  // The new run counts from this moment, which leaves the break out of the focus time.
  next.runStartedAt = at;
  next.phase = PomodoroPhase::Work;
  next.phaseEndsAt = at.addSecs(std::chrono::duration_cast<std::chrono::seconds>(length).count());
  setState(next);
  phaseTimer_ = timers_->start(length, [this] { onWorkPhaseElapsed(); });
  pomodoro_->announce(QStringLiteral("Back to work"), QStringLiteral("Break's over."),
                      announcementsOn(row));
}

void TimerNotifier::pause() {
  const TarpinTimerState before = state();
  if (before.status != TimerStatus::Running || !before.runStartedAt) return;
  phaseTimer_.reset();
  growthTick_.reset();
  TarpinTimerState next = before;
  next.elapsed = before.elapsedAt(now());
  next.status = TimerStatus::Paused;
  next.runStartedAt.reset();
  // Clearing the phase ends the pomodoro rhythm: a later start() resumes the growth and the sound
  // but sets no new phase.
  next.phase.reset();
  next.phaseEndsAt.reset();
  setState(next);
  extendSession();
  if (engine_) engine_->pause();
  armRepeating(pauseKeepAlive_, &TimerNotifier::keepAlive);
}

TimerStopResult TimerNotifier::stop() {
  const QDateTime at = now();
  // Taken before the state is reset below, which would wipe the elapsed time and the session
  // start.
  const TimerStopResult result{state().elapsedAt(at), at, state().sessionStartedAt};
  // The id is moved out, so a second stop() finds none and does not end the same block twice.
  const std::optional<QString> taskId = std::exchange(sessionTaskId_, std::nullopt);
  // Makes a started callback still waiting for its sound recognise that its session has ended.
  ++generation_;
  growthTick_.reset();
  phaseTimer_.reset();
  pauseKeepAlive_.reset();
  setState(TarpinTimerState{});
  if (engine_) engine_->stop();
  if (taskId) {
    auto repo = container_.read(taskRepositoryProvider);
    const Status written = result.focusTime >= kShortestSession
                               ? repo->focus().finalizeFocusSession(*taskId, at)
                               : repo->focus().discardFocusSession(*taskId);
    if (!written)
      printDiagnostic(QStringLiteral("could not end the focus session"), written.error());
  }
  return result;
}

void TimerNotifier::armRepeating(std::unique_ptr<PendingTimer>& slot,
                                 void (TimerNotifier::*step)()) {
  // Each firing runs the step and then arms the next timer in the same slot, so resetting the slot
  // ends the chain. The slot is captured by reference and has to be a member; a step must not
  // reset its own slot, because the re-arming that follows would fill it again.
  slot = timers_->start(kGrowthEvery, [this, &slot, step] {
    (this->*step)();
    armRepeating(slot, step);
  });
}

void TimerNotifier::grow() {
  if (state().status == TimerStatus::Running) extendSession();
}

// Has no status check, unlike grow(), because it serves the time when the timer is paused.
void TimerNotifier::keepAlive() {
  extendSession();
}

void TimerNotifier::extendSession() {
  if (!sessionTaskId_) return;
  // The new end is reckoned from now, not from the old end, so the extra calls at a pause or phase
  // change do not add up.
  const Status written = container_.read(taskRepositoryProvider)
                             ->focus()
                             .extendFocusSession(*sessionTaskId_, now().addSecs(kLeadSeconds));
  if (!written)
    printDiagnostic(QStringLiteral("could not extend the focus session"), written.error());
}

// After a failed read callers fall back to 25 and 5 minutes, volume 0.5 and announcements on,
// while firstStart() begins no work phase.
std::optional<AppStat> TimerNotifier::appStats() {
  auto row = container_.read(taskRepositoryProvider)->settings().appStats();
  if (!row) {
    printDiagnostic(QStringLiteral("could not read the settings"), row.error());
    return std::nullopt;
  }
  return *row;
}

QDateTime TimerNotifier::now() const {
  return container_.read(clockProvider)->now();
}

const NotifierCell<TimerNotifier> timerProvider{
    "timerProvider", [](Ref& ref) { return std::make_unique<TimerNotifier>(ref.container()); }};

const StreamCell<QDateTime> timerTickProvider{
    "timerTickProvider",
    [](Ref& ref, Emitter<QDateTime> out) { emitNowEvery(ref, out, kTickEveryMs); },
    CellOptions{.autoDispose = true}};

}  // namespace nolvex
