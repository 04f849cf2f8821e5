/*
 * Carries the companion settings' font and clock choice into application-wide state, once at
 * construction and again whenever those settings change. Each pass compares old and new values, so
 * a settings change that touches neither font nor clock causes no repaint.
 */
#include "screens/FontAndClockBinding.h"

#include <QApplication>
#include <QWidget>

#include "core/cells/Container.h"
#include "models/companion/CompanionSettings.h"
#include "state/companion/CompanionSettingsCells.h"
#include "theme/AppTheme.h"
#include "theme/BundledFonts.h"
#include "utils/format/ClockPreference.h"

namespace nolvex {

FontAndClockBinding::FontAndClockBinding(Container& container, QObject* parent)
    : QObject(parent), container_(container), startFont_(QApplication::font()) {
  registerBundledFonts();
  container.listen(companionSettingsProvider, this, [this](const auto&) { apply(); });
  apply();
}

FontAndClockBinding::~FontAndClockBinding() {
  AppTheme::applyFont(std::nullopt);
  setUse12HourClock(false);
  if (QApplication::font() != startFont_) QApplication::setFont(startFont_);
}

void FontAndClockBinding::apply() {
  const CompanionSettings& settings = container_.read(companionSettingsProvider);
  // Read before applyFont, which may change it; read afterwards, a change of the display family
  // alone would go unnoticed.
  const QString displayBefore = AppTheme::displayFamily();
  AppTheme::applyFont(settings.appFont);
  QFont font = QApplication::font();
  // Only the family is replaced, so size and weight stay; with no body family chosen, the starting
  // one returns.
  font.setFamily(AppTheme::bodyFamily().value_or(startFont_.family()));
  const bool bodyChanged = font.family() != QApplication::font().family();
  const bool fontChanged = bodyChanged || AppTheme::displayFamily() != displayBefore;
  const bool clockChanged = use12HourClock() != settings.clock12;
  setUse12HourClock(settings.clock12);
  if (bodyChanged) QApplication::setFont(font);
  if (!fontChanged && !clockChanged) return;
  // Painted text reads the families and the clock as it draws: all of it is drawn again.
  for (QWidget* widget : QApplication::allWidgets()) widget->update();
}

}  // namespace nolvex
