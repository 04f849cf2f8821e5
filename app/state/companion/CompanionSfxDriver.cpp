/*
 * Copies the stored sound switches and level into the blip player and the interface-sound pool.
 * All copying happens in apply(), which reads the settings afresh and sets every value, so
 * repeated calls do no harm and their order does not matter.
 */
#include "state/companion/CompanionSfxDriver.h"

#include <QTimer>

#include "core/cells/Container.h"
#include "state/companion/CompanionSettingsCells.h"
#include "state/companion/CompanionSfx.h"
#include "state/sound/AsmrSfxPool.h"

namespace nolvex {

CompanionSfxDriver::CompanionSfxDriver(Container& container, QObject* parent)
    : QObject(parent), container_(container) {
  setObjectName(QStringLiteral("CompanionSfxDriver"));
  container_.listen(companionSettingsProvider, this, [this](const auto&) { apply(); });
  apply();
  QTimer::singleShot(0, this, &CompanionSfxDriver::apply);
}

void CompanionSfxDriver::apply() {
  const CompanionSettings& settings = container_.read(companionSettingsProvider);
  // Either target may be null and is then passed over; both take the same level but have their own
  // switches.
  if (const auto& sfx = container_.read(companionSfxProvider)) {
    sfx->setTypingEnabled(settings.typingSounds);
    sfx->setNotifyEnabled(settings.reminderSounds);
    sfx->setLevel(settings.soundLevel);
  }
  if (const auto& effects = container_.read(asmrSfxPoolProvider)) {
    effects->setEnabled(settings.asmrSounds);
    effects->setLevel(settings.soundLevel);
  }
}

}  // namespace nolvex
