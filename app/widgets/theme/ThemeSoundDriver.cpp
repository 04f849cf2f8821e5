/*
 * Gathers the tuning, the theme pack, the settings row and the timer into one ThemeSoundInputs and
 * lets sync_ apply it to the shared sound engine. A change in any of the four cells only queues a
 * sync. The queued run reads all of them afresh, so the order in which they changed does not
 * matter.
 */
#include "widgets/theme/ThemeSoundDriver.h"

#include <QTimer>
#include <exception>

#include "core/Diagnostics.h"
#include "core/cells/Container.h"
#include "state/ambience/AmbienceCells.h"
#include "state/focus/AmbientSoundEngine.h"
#include "state/focus/TimerNotifier.h"
#include "state/settings/AppStatsCells.h"
#include "theme/ThemeCells.h"

namespace nolvex {
namespace {

// The volume while the settings row has not loaded.
constexpr double kThemeSoundDefaultVolume = 0.5;

}  // namespace

ThemeSoundDriver::ThemeSoundDriver(Container& container, QObject* parent)
    : QObject(parent), container_(container), engine_(container.read(ambientSoundEngineProvider)) {
  setObjectName(QStringLiteral("ThemeSoundDriver"));
  container_.listen(ambientTuningProvider, this, [this](const auto&) { scheduleSync(); });
  container_.listen(activeThemePackProvider, this, [this](const auto&) { scheduleSync(); });
  container_.listen(appStatsProvider, this, [this](const auto&) { scheduleSync(); });
  container_.listen(timerProvider, this, [this](const auto&) { scheduleSync(); });
  // Asks for the first sync without waiting for a cell to change; it does nothing if one is
  // already queued.
  scheduleSync();
}

// The engine is shared and may outlive this driver, so sync_ has to let go of it here.
ThemeSoundDriver::~ThemeSoundDriver() {
  if (engine_) sync_.release(*engine_);
}

ThemeSoundInputs ThemeSoundDriver::inputs() const {
  ThemeSoundInputs in;
  const AmbientTuning& tuning = container_.read(ambientTuningProvider);
  in.useThemeSound = tuning.useThemeSound;
  in.sound = ambientSoundFromId(tuning.soundOverride);
  // The user's override wins; the pack's own sound is used when the override id gives no sound.
  if (!in.sound) in.sound = container_.read(activeThemePackProvider).ambientSound;
  const auto& row = container_.read(appStatsProvider);
  const std::optional<AppStat>* stats = row.valueOrNull();
  // Two things can be missing, the loaded value and the row inside it, and either one gives the
  // default of 0.5.
  in.volume = stats && stats->has_value() ? (*stats)->ambientVolume : kThemeSoundDefaultVolume;
  // Any status other than Idle counts as running.
  in.timerRunning = container_.read(timerProvider).state().status != TimerStatus::Idle;
  return in;
}

void ThemeSoundDriver::scheduleSync() {
  if (syncQueued_) return;
  syncQueued_ = true;
  // Owned by this object: a sync queued when the driver goes away never runs.
  QTimer::singleShot(0, this, [this] {
    // Cleared before the sync, so a change made while syncNow() runs queues another pass instead
    // of being dropped.
    syncQueued_ = false;
    syncNow();
  });
}

void ThemeSoundDriver::syncNow() {
  if (!engine_) return;
  // This runs straight from the event loop, which exceptions must not pass through, so a failure
  // is logged and the next change tries again.
  try {
    sync_.sync(inputs(), *engine_);
  } catch (const std::exception& error) {
    printDiagnostic(QStringLiteral("could not follow the theme's sound"),
                    QString::fromUtf8(error.what()));
  }
}

}  // namespace nolvex
