/*
 * Publishes the active pack's colours, with the coat's accents when one is set, and fades between
 * sets. A change in either cell recomputes the wanted set and passes it to fadeTo(), whose
 * animation publishes a blend on each tick.
 */
#include "theme/ThemeColors.h"

#include "theme/AppTheme.h"
#include "theme/BunnyCoat.h"
#include "theme/ThemeCells.h"

namespace nolvex {

const StateCell<std::optional<QRgb>> themeAccentCoatProvider{
    "themeAccentCoatProvider", [](Ref&) { return std::optional<QRgb>(); }};

TarpinColors ThemeColorsNotifier::colorsOf(Container& container) {
  const TarpinColors& pack = container.read(activeThemePackProvider).colorsOrDefault();
  const std::optional<QRgb> coat = container.read(themeAccentCoatProvider);
  return coat ? coatAccents(pack, *coat) : pack;
}

ThemeColorsNotifier::ThemeColorsNotifier(Container& container, int fadeMs)
    : StateNotifier<TarpinColors>(colorsOf(container)),
      fadeMs_(fadeMs),
      from_(state()),
      target_(state()) {
  // The callbacks hold the container by reference, so it must outlive them.
  container.listen(activeThemePackProvider, this,
                   [this, &container](const auto&) { fadeTo(colorsOf(container)); });
  container.listen(themeAccentCoatProvider, this,
                   [this, &container](const auto&) { fadeTo(colorsOf(container)); });
}

void ThemeColorsNotifier::fadeTo(const TarpinColors& next) {
  // Compared with the target, not the colours on show, so a repeated notice during a fade does not
  // restart it.
  if (next == target_) return;
  target_ = next;
  if (fadeMs_ <= 0) {
    setState(next);
    return;
  }
  // Starts from the colours on show now, so a change in mid-fade continues without a jump.
  from_ = state();
  if (!fade_) {
    fade_ = std::make_unique<QVariantAnimation>();
    fade_->setStartValue(0.0);
    fade_->setEndValue(1.0);
    fade_->setEasingCurve(QEasingCurve::InOutCubic);
    // Reads from_ and target_ at each tick, so one animation object serves every later fade.
    QObject::connect(fade_.get(), &QVariantAnimation::valueChanged, this,
                     [this](const QVariant& t) { setState(from_.lerp(target_, t.toDouble())); });
  }
  fade_->stop();
  fade_->setDuration(fadeMs_);
  fade_->start();
}

const NotifierCell<ThemeColorsNotifier> themeColorsProvider{
    "themeColorsProvider", [](Ref& ref) {
      return std::make_unique<ThemeColorsNotifier>(ref.container(), AppTheme::kFadeMs);
    }};

}  // namespace nolvex
