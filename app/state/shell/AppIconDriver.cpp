/*
 * Listens to both the loaded flag and the settings, and folds bursts of changes into one icon
 * update on a later turn of the event loop.
 */
#include "state/shell/AppIconDriver.h"

#include <QTimer>

#include "core/cells/Container.h"
#include "models/companion/CompanionSettings.h"
#include "state/companion/CompanionSettingsCells.h"
#include "state/shell/AppIcon.h"

namespace nolvex {

AppIconDriver::AppIconDriver(Container& container, QObject* parent)
    : QObject(parent), container_(container) {
  container.listen(companionSettingsLoadedProvider, this, [this](const auto&) { schedule(); });
  container.listen(companionSettingsProvider, this, [this](const auto&) { schedule(); });
  // Covers settings that had loaded before the driver was made.
  schedule();
}

void AppIconDriver::schedule() {
  if (pending_ || !container_.read(companionSettingsLoadedProvider)) return;
  pending_ = true;
  QTimer::singleShot(0, this, [this] {
    // Cleared before applying, so a change made during the update can schedule another. The
    // settings are read here and not at scheduling, so the latest choice is applied.
    pending_ = false;
    if (!container_.read(companionSettingsLoadedProvider)) return;
    container_.read(appIconProvider)->apply(container_.read(companionSettingsProvider).appIcon);
  });
}

}  // namespace nolvex
