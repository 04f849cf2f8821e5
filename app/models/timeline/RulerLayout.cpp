/*
 * Turns the viewport into x positions for labels, gridlines and minor dots. The zoom picks the
 * step, the step yields the ticks, and each tick is then tested against a separate margin for each
 * kind of mark. A tick too far out for its own label is still processed, since dots after it may
 * be in view.
 */
#include "models/timeline/RulerLayout.h"

namespace nolvex {
namespace {

constexpr double kTickLabelMargin = 40;
constexpr double kMinorMargin = 10;
constexpr double kGridMargin = 2;
constexpr int kMinorParts = 5;

bool within(double x, double width, double margin) {
  return x >= -margin && x <= width + margin;
}

}  // namespace

RulerLayout layoutRuler(const TimelineViewport& viewport) {
  const double width = viewport.viewportWidth;
  RulerLayout ruler{pickTickStep(viewport.pixelsPerSecond), {}, {}, {}};
  const std::vector<Instant> ticks =
      generateTicks(viewport.viewStart, viewport.viewEnd(), ruler.step);
  for (size_t i = 0; i < ticks.size(); ++i) {
    const double x = viewport.xFor(ticks[i]);
    if (within(x, width, kTickLabelMargin))
      ruler.majors.push_back({x, formatTickLabel(ticks[i], ruler.step)});
    if (within(x, width, kGridMargin)) ruler.gridXs.push_back(x);
    if (i + 1 == ticks.size()) break;
    const qint64 gapMs =
        std::chrono::duration_cast<std::chrono::milliseconds>(ticks[i + 1] - ticks[i]).count();
    for (int j = 1; j < kMinorParts; ++j) {
      // Dividing the actual gap keeps dots even when a day has 23 or 25 hours; hourly ticks get
      // dots at 12, 24, 36 and 48 minutes past.
      const Instant minor = ticks[i] + roundedMillis(static_cast<double>(gapMs) * j / kMinorParts);
      const double minorX = viewport.xFor(minor);
      if (within(minorX, width, kMinorMargin)) ruler.minorXs.push_back(minorX);
    }
  }
  return ruler;
}

}  // namespace nolvex
