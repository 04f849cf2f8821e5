#pragma once
// The colour set views draw with now: the active pack's, its accents in the bunny's coat while
// that colours them, faded in over a short while on a change.

#include <QRgb>
#include <QVariantAnimation>
#include <memory>
#include <optional>

#include "core/cells/Cells.h"
#include "theme/TarpinColors.h"

namespace nolvex {

// The coat whose hue the accents, the playhead and accent2 take (coatAccents); none leaves the
// pack's own. The bunny's cells lie above this layer: the root view keeps this cell following
// them.
extern const StateCell<std::optional<QRgb>> themeAccentCoatProvider;

class ThemeColorsNotifier final : public StateNotifier<TarpinColors> {
 public:
  // Follows the active pack of the container and the accent coat; a fade of 0 ms switches at
  // once.
  ThemeColorsNotifier(Container& container, int fadeMs);

  // The colour set being faded to (the current one when no fade runs).
  const TarpinColors& target() const { return target_; }

 private:
  void fadeTo(const TarpinColors& next);
  static TarpinColors colorsOf(Container& container);

  int fadeMs_;
  TarpinColors from_;
  TarpinColors target_;
  std::unique_ptr<QVariantAnimation> fade_;
};

// Every painter reads its colours here and repaints on each change, also during a fade.
extern const NotifierCell<ThemeColorsNotifier> themeColorsProvider;

}  // namespace nolvex
