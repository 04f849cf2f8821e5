/*
 * Builds the dashboard panel's row of icon buttons and carries out their presses. rebuild replaces
 * the whole row whenever the ambient tuning, the ambient scene or the theme pack changes, so icons
 * and tips follow the cells and not the press itself. The sound, clear and tidy handlers write
 * through the settings store, and a failed write is only printed. buttons_ has to match the row on
 * show, because the row's size and the lookup by tooltip both come from it.
 */
#include "widgets/hero/HeroPanelButtons.h"

#include <QHBoxLayout>
#include <QMargins>

#include "core/Diagnostics.h"
#include "core/cells/Container.h"
#include "state/ambience/AmbienceCells.h"
#include "state/dashboard/HeroCells.h"
#include "state/repository/SettingsStore.h"
#include "state/repository/TaskRepository.h"
#include "state/shell/IdleClock.h"
#include "state/shell/InputMode.h"
#include "state/shell/TopPaneHeight.h"
#include "theme/AmbientSound.h"
#include "theme/ThemeCells.h"
#include "theme/ThemeColors.h"
#include "theme/UiMetrics.h"
#include "widgets/common/DeferredView.h"
#include "widgets/common/RetireWidget.h"
#include "widgets/common/icons/ThemedIcon.h"
#include "widgets/hero/AmbientBackgroundDialog.h"
#include "widgets/hero/HeroPanelLayers.h"
#include "widgets/hero/HeroPanelStyle.h"
#include "widgets/theme/ThemedButtonChrome.h"

namespace nolvex {

namespace {

// Alpha runs to 255, so 56 / 255 ≈ 0.22; the number is written out here and does not follow
// kButtonFillOpacity by itself.
constexpr QRgb kPanelButtonFill = qRgba(0, 0, 0, 56);  // black at 22 %

SettingsStore& panelSettings(Container& container) {
  return container.read(taskRepositoryProvider)->settings();
}

// Printing is all that happens on failure: cells set before the write, as in clearCanvas, keep
// their new values.
void reportPanelWrite(const Status& status) {
  if (!status) printDiagnostic(QStringLiteral("dashboard panel write failed"), status.error());
}

}  // namespace

_PanelButton::_PanelButton(Container& container, const QString& icon, const QString& tooltip,
                           std::function<void()> action, QWidget* parent)
    : QAbstractButton(parent), icon_(icon) {
  namespace S = HeroPanelStyle;
  setToolTip(tooltip);
  setAccessibleName(tooltip);
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::NoFocus);
  const TarpinColors& colors = container.read(themeColorsProvider).state();
  auto* glyph = new ThemedIcon(container, icon, S::kButtonIconSize, colors.onGlass);
  auto* chrome = new ThemedButtonChrome(
      container, glyph, kPanelButtonFill, S::kButtonRadius,
      QMargins(S::kButtonInset, S::kButtonInset, S::kButtonInset, S::kButtonInset), this);
  // The chrome covers the whole button and would take the presses itself; letting them through is
  // what makes clicked fire.
  chrome->setAttribute(Qt::WA_TransparentForMouseEvents);
  glyph->setAttribute(Qt::WA_TransparentForMouseEvents);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(chrome);
  setFixedSize(sizeHint());
  // The action runs inside the button's own clicked signal, so the button has to outlive the call
  // even when the action leads to a rebuild.
  connect(this, &QAbstractButton::clicked, this, [action = std::move(action)] { action(); });
}

// A square of the icon plus the inset on both sides: 15 + 2 * 6 = 27 pixels.
QSize _PanelButton::sizeHint() const {
  const int side = static_cast<int>(HeroPanelStyle::kButtonIconSize) + 2 * HeroPanelStyle::kButtonInset;
  return {side, side};
}

// QAbstractButton leaves this pure virtual, so it needs a body; the child chrome and glyph do the
// drawing.
void _PanelButton::paintEvent(QPaintEvent*) {}

// The verb names what a press will do, not the present state. buttonWithTip compares the full
// text, so a change of wording here also changes what callers must look up.
QString themeSoundButtonTip(const AmbientTuning& tuning, const ThemePack& pack) {
  const AmbientSound sound = ambientSoundFromId(tuning.soundOverride).value_or(pack.ambientSound);
  return (tuning.useThemeSound ? QStringLiteral("Mute ") : QStringLiteral("Play ")) + label(sound);
}

HeroPanelButtons::HeroPanelButtons(Container& container, double maxHeight, QWidget* parent)
    : QWidget(parent), container_(container), maxHeight_(maxHeight) {
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(HeroPanelStyle::kButtonGap);
  // The first row is built directly; the listeners below cover the three cells that rebuild reads,
  // and another cell read there would need its own listener.
  rebuild();
  container_.listen(ambientTuningProvider, this, [this](const auto&) { rebuild(); });
  container_.listen(ambientBackgroundProvider, this, [this](const auto&) { rebuild(); });
  container_.listen(activeThemePackProvider, this, [this](const auto&) { rebuild(); });
}

// Matches the exact text and returns the first hit. The pointer is good only until the next
// rebuild, which retires the row's buttons.
_PanelButton* HeroPanelButtons::buttonWithTip(const QString& tip) const {
  for (_PanelButton* button : buttons_) {
    if (button->toolTip() == tip) return button;
  }
  return nullptr;
}

// Five buttons take 5 * 27 + 4 * 6 = 159 pixels, six with the clock 192. HeroPanelContent sizes
// both the row and its hover area from this.
QSize HeroPanelButtons::sizeHint() const {
  // An empty list has no front() to measure, and its gap count would be -1.
  if (buttons_.isEmpty()) return {0, 0};
  const QSize one = buttons_.front()->sizeHint();
  const int count = static_cast<int>(buttons_.size());
  return {count * one.width() + (count - 1) * HeroPanelStyle::kButtonGap, one.height()};
}

void HeroPanelButtons::rebuild() {
  // A press may be what changed the row: the pressed button goes once its click has returned.
  for (_PanelButton* button : buttons_) retireWidget(button);
  // Retired buttons may still exist for a moment; dropping them from the list keeps them out of
  // sizeHint and buttonWithTip.
  buttons_.clear();
  const AmbientTuning tuning = container_.read(ambientTuningProvider);
  const ThemePack pack = container_.read(activeThemePackProvider);
  const bool scene = container_.read(ambientBackgroundProvider).has_value();
  const auto add = [this](const QString& icon, const QString& tip, void (HeroPanelButtons::*act)()) {
    auto* button = new _PanelButton(container_, icon, tip, [this, act] { (this->*act)(); }, this);
    layout()->addWidget(button);
    buttons_.append(button);
  };
  // The icon shows the present state while the tip names the action: volume_up goes with "Mute …".
  add(tuning.useThemeSound ? QStringLiteral("volume_up") : QStringLiteral("volume_off"),
      themeSoundButtonTip(tuning, pack), &HeroPanelButtons::toggleThemeSound);
  if (tuning.clockWidgetEnabled) {
    // Built by hand because add takes a member function, and this action is a free function.
    auto* clock = new _PanelButton(container_, QStringLiteral("schedule"),
                                   QStringLiteral("Show aesthetic clock in top panel"),
                                   [this] { showTopPanelClock(container_); }, this);
    layout()->addWidget(clock);
    buttons_.append(clock);
  }
  add(QStringLiteral("restart_alt"), QStringLiteral("Clear the canvas — everything back to the dock"),
      &HeroPanelButtons::clearCanvas);
  add(QStringLiteral("grid_view"), QStringLiteral("Tidy up — line the widgets back up"),
      &HeroPanelButtons::tidyUp);
  add(QStringLiteral("open_in_full"), QStringLiteral("Resize panel"), &HeroPanelButtons::resizePanel);
  add(scene ? QStringLiteral("wallpaper") : QStringLiteral("wallpaper_outline"),
      scene ? QStringLiteral("Change ambient scene") : QStringLiteral("Set an ambient photo or video"),
      &HeroPanelButtons::openAmbientDialog);
  // The clock button coming or going changes the width by 33 pixels (27 + 6), so the row takes its
  // new size at once and then tells any layout around it.
  adjustSize();
  updateGeometry();
}

// Writes only the flipped setting; the icon and tip change later, when ambientTuningProvider
// reports the new tuning and rebuild runs.
void HeroPanelButtons::toggleThemeSound() {
  const AmbientTuning tuning = container_.read(ambientTuningProvider);
  reportPanelWrite(panelSettings(container_).setAmbientTuning(
      tuning.copyWith({.useThemeSound = !tuning.useThemeSound})));
}

// The selection is dropped before the reset, so no tile stays selected once the layout has been
// cleared.
void HeroPanelButtons::clearCanvas() {
  container_.set(heroSelectedTileProvider, std::optional<HeroTile>());
  container_.set(heroDockOpenProvider, false);
  reportPanelWrite(panelSettings(container_).resetHeroLayout());
}

// The new layout is worked out from the current tile sizes and canvas width before the selection
// and dock cells change, then stored as a whole.
void HeroPanelButtons::tidyUp() {
  const HeroLayout arranged = container_.read(heroLayoutProvider)
                                  .arrange(container_.read(heroTileSizesProvider),
                                           container_.read(heroCanvasWidthProvider));
  container_.set(heroSelectedTileProvider, std::optional<HeroTile>());
  container_.set(heroDockOpenProvider, false);
  reportPanelWrite(panelSettings(container_).setHeroLayout(arranged));
}

void HeroPanelButtons::resizePanel() {
  const QWidget* frame = window();
  // Metrics depend on the whole window's width, not on this narrow row's. maxHeight_ is read at
  // the press, so setMaxHeight needs no rebuild.
  const UiMetrics& metrics = UiMetrics::forViewport(usingTouch(container_), frame->width());
  container_.read(topPaneHeightProvider).snapToHalf(maxHeight_, metrics);
}

void HeroPanelButtons::openAmbientDialog() {
  // The dialog is opened from a callback: the part's loader reports back only on the next turn of
  // the event loop, after the click has returned.
  openDeferred(container_, this, kAmbientDialogPart,
               [this] { showAmbientBackgroundDialog(container_, window()); });
}

}  // namespace nolvex
