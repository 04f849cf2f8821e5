#pragma once
// The height of the home screen's top pane and its rules: default, bounds, dragging, snapping
// and the compact height.

#include <optional>

#include "core/cells/Cells.h"
#include "theme/UiMetrics.h"

namespace nolvex {

class TopPaneHeightNotifier final : public StateNotifier<double> {
 public:
  static constexpr double kStartHeight = 360;
  static constexpr double kCompactHeight = 280;
  // The reserve when no size preset is known: the desktop lane strip (58) plus 116.
  static constexpr double kBottomPaneMin = 174;

  TopPaneHeightNotifier() : StateNotifier<double>(kStartHeight) {}

  const std::optional<double>& userHeight() const { return userHeight_; }

  // What the divider, the toolbar and one lane of the bottom pane need below the top pane.
  static double reserveFor(const UiMetrics* metrics);
  static double maxFor(const UiMetrics& metrics, double available);
  static double minFor(const UiMetrics& metrics, double available);
  static double clampFor(const UiMetrics& metrics, double height, double available);
  static double defaultFor(const UiMetrics& metrics, double available);
  // The height the pane is shown at: the stored height clamped, and at least 84 % of the
  // available height while the settings panel fills the pane (the stored height stays).
  static double shownFor(const UiMetrics& metrics, double height, double available,
                         bool settingsPanel);
  // The divider band's height for the preset.
  static double dividerHeight(const UiMetrics& metrics);

  // Follows the window: the default until the user chose a height, else the choice clamped.
  void fitTo(const UiMetrics& metrics, double available);
  void dragBy(const UiMetrics& metrics, double delta, double available);
  // Half the available height, or the maximum when already within 24 px of half.
  void snapToHalf(double available, const UiMetrics& metrics);
  double setCompact();

 private:
  void choose(double height);

  std::optional<double> userHeight_;
};

extern const NotifierCell<TopPaneHeightNotifier> topPaneHeightProvider;

}  // namespace nolvex
