/*
 * Brings the idle clock up when a countdown runs out and takes it down on input. sync() compares
 * what the settings and the shown state call for with what is armed, and starts or drops the
 * countdown. Taking the clock down only writes the cells, so a new countdown begins with the
 * sync() that the owner must call after the change. A pinned clock ignores activity and yields
 * only to Escape.
 */
#include "state/shell/IdleClock.h"

#include "core/Clock.h"
#include "state/ambience/AmbienceCells.h"
#include "state/notifications/AlertTimers.h"
#include "state/shell/HomeSurfaceCells.h"
#include "state/shell/Selection.h"

namespace nolvex {

namespace {

constexpr qint64 kLongThrottleMs = 2000;
constexpr qint64 kShortThrottleMs = 900;
constexpr int kShortTimeoutSeconds = 15;

}  // namespace

const StateCell<bool> idleClockActiveProvider{"idleClockActiveProvider",
                                              [](Ref&) { return false; }};
const StateCell<bool> idleClockPinnedProvider{"idleClockPinnedProvider",
                                              [](Ref&) { return false; }};
const Cell<IdleClockSettings> idleClockSettingsProvider{
    "idleClockSettingsProvider", [](Ref& ref) {
      const AmbientTuning& tuning = ref.watch(ambientTuningProvider);
      // The values fill the struct by position, so they must keep the order of its fields; two
      // swapped flags would still compile.
      return IdleClockSettings{tuning.clockWidgetEnabled, tuning.idleClockAutoFullscreen,
                               tuning.idleClockTimeoutSeconds, tuning.clockStyle,
                               tuning.clock24h, tuning.clockShowSeconds, tuning.useThemeSound};
    }};

void showTopPanelClock(Container& container) {
  container.set(settingsOpenProvider, false);
  container.set(openCanvasProvider, std::optional<OpenCanvas>());
  container.set(moodboardOpenProvider, false);
  container.read(selectionProvider).clear();
  // The pin is set before the clock is shown, so that whoever reacts to the shown state already
  // finds it pinned.
  container.set(idleClockPinnedProvider, true);
  container.set(idleClockActiveProvider, true);
}

IdleClockWatch::IdleClockWatch(Container& container) : container_(container) {
  sync();
}

IdleClockWatch::~IdleClockWatch() = default;

void IdleClockWatch::sync() {
  const IdleClockSettings& settings = container_.read(idleClockSettingsProvider);
  const bool shouldArm = settings.clockWidgetEnabled && settings.autoFullscreen &&
                         !container_.read(idleClockActiveProvider);
  // Acting only on a difference keeps a repeated sync() from pushing the countdown back: a change
  // of clock style leaves it running, a new timeout restarts it.
  if (shouldArm != armed_ || (shouldArm && settings.timeoutSeconds != armedTimeout_)) {
    arm(shouldArm, settings.timeoutSeconds);
  }
}

void IdleClockWatch::arm(bool on, int seconds) {
  timer_.reset();
  armed_ = on;
  armedTimeout_ = on ? seconds : -1;
  if (on) startTimer();
}

void IdleClockWatch::startTimer() {
  timer_ = container_.read(alertTimersProvider)->start(std::chrono::seconds(armedTimeout_), [this] {
    onIdleFired();
  });
}

void IdleClockWatch::recordActivity(bool dismissAutoIdle) {
  if (dismissAutoIdle && container_.read(idleClockActiveProvider) &&
      !container_.read(idleClockPinnedProvider)) {
    container_.set(idleClockActiveProvider, false);
    return;
  }
  if (!armed_ || armedTimeout_ <= 0) return;
  const QDateTime now = container_.read(clockProvider)->now();
  const qint64 throttle = armedTimeout_ > kShortTimeoutSeconds ? kLongThrottleMs : kShortThrottleMs;
  // With a 60 s timeout, input 1.5 s after the last restart is ignored and input after 2 s
  // restarts the countdown. Measured from the last input, the clock can thus come up early by up
  // to one throttle. The first input passes, since lastRearm_ starts at the epoch.
  if (lastRearm_.msecsTo(now) < throttle) return;
  lastRearm_ = now;
  startTimer();
}

bool IdleClockWatch::onKeyPress(bool escape) {
  if (container_.read(idleClockActiveProvider) &&
      (!container_.read(idleClockPinnedProvider) || escape)) {
    container_.set(idleClockActiveProvider, false);
    container_.set(idleClockPinnedProvider, false);
    // Any key takes an unpinned clock down, but only Escape is reported as consumed, so another
    // key can still do its usual work.
    return escape;
  }
  recordActivity();
  return false;
}

void IdleClockWatch::onIdleFired() {
  timer_.reset();
  const IdleClockSettings& settings = container_.read(idleClockSettingsProvider);
  // The settings may have been switched off since the countdown began, before a sync() could
  // disarm it.
  if (!settings.clockWidgetEnabled || !settings.autoFullscreen) return;
  container_.set(idleClockPinnedProvider, false);
  container_.set(idleClockActiveProvider, true);
}

}  // namespace nolvex
