#pragma once
// The standard easing curves by name, as cubic Bézier curves from (0, 0) to (1, 1).

#include <QEasingCurve>

namespace nolvex {

// cubic (0, 0, 0.58, 1)
const QEasingCurve& easeOutCurve();
// cubic (0.215, 0.61, 0.355, 1)
const QEasingCurve& easeOutCubicCurve();

}  // namespace nolvex
