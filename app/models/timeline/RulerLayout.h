#pragma once
// Where the ruler draws its labelled ticks and minor dots, and where the gridlines run.

#include <QString>
#include <vector>

#include "models/timeline/RulerTicks.h"
#include "models/timeline/TimelineViewport.h"

namespace nolvex {

struct RulerTick {
  double x;
  QString label;
};

struct RulerLayout {
  TickStep step;
  std::vector<RulerTick> majors;  // ticks within 40 px of the width, with their labels
  std::vector<double> minorXs;    // four dots between neighbouring ticks, within 10 px
  std::vector<double> gridXs;     // major ticks within 2 px of the width
};

// The ruler of the viewport over its own width, from viewStart to viewEnd.
RulerLayout layoutRuler(const TimelineViewport& viewport);

}  // namespace nolvex
