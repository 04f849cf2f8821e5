#pragma once
// The colour set views draw with now: the active pack's, faded in over a short while on a change.

#include <QVariantAnimation>
#include <memory>

#include "core/cells/Cells.h"
#include "theme/TarpinColors.h"

namespace nolvex {

class ThemeColorsNotifier final : public StateNotifier<TarpinColors> {
 public:
  // Follows the active pack of the container; a fade of 0 ms switches at once.
  ThemeColorsNotifier(Container& container, int fadeMs);

  // The colour set being faded to (the current one when no fade runs).
  const TarpinColors& target() const { return target_; }

 private:
  void fadeTo(const TarpinColors& next);

  int fadeMs_;
  TarpinColors from_;
  TarpinColors target_;
  std::unique_ptr<QVariantAnimation> fade_;
};

// Every painter reads its colours here and repaints on each change, also during a fade.
extern const NotifierCell<ThemeColorsNotifier> themeColorsProvider;

}  // namespace nolvex
