/*
 * Each curve is built once, on the first call, and handed out by reference to a function-local
 * static, so callers share it without building it again.
 */
#include "widgets/common/StandardCurves.h"

#include <QPointF>

namespace nolvex {

namespace {
QEasingCurve cubicCurve(double x1, double y1, double x2, double y2) {
  QEasingCurve curve(QEasingCurve::BezierSpline);
  curve.addCubicBezierSegment(QPointF(x1, y1), QPointF(x2, y2), QPointF(1, 1));
  return curve;
}
}  // namespace

const QEasingCurve& easeOutCurve() {
  static const QEasingCurve curve = cubicCurve(0, 0, 0.58, 1);
  return curve;
}

const QEasingCurve& easeOutCubicCurve() {
  static const QEasingCurve curve = cubicCurve(0.215, 0.61, 0.355, 1);
  return curve;
}

}  // namespace nolvex
