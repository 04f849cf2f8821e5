/*
 * Keeps the tweens and the fade state behind the playhead's look. showPill and setOpen set new
 * targets at a given time, and pill, teardropScale and movingAt only evaluate them for a frame's
 * time. The cross-fade is not a tween but a start time and a span, with the old text kept in
 * outgoing_.
 */
#include "widgets/timeline/PlayheadMotion.h"

#include <QEasingCurve>
#include <QPointF>
#include <algorithm>

namespace nolvex {
namespace {

using std::chrono::milliseconds;

constexpr double kOpenScale = 1.08;
constexpr milliseconds kSwellSpan(220);
constexpr milliseconds kFadeSpan(200);
constexpr milliseconds kPopSpan(260);
constexpr milliseconds kResizeSpan(220);
constexpr double kPopFromScale = 0.82;

// The usual ease-out and ease-in of the cross-fade, as cubic Bézier curves.
QEasingCurve cubicCurve(double x1, double y1, double x2, double y2) {
  QEasingCurve curve(QEasingCurve::BezierSpline);
  curve.addCubicBezierSegment(QPointF(x1, y1), QPointF(x2, y2), QPointF(1, 1));
  return curve;
}
const QEasingCurve& easeOut() {
  static const QEasingCurve curve = cubicCurve(0, 0, 0.58, 1);
  return curve;
}
const QEasingCurve& easeIn() {
  static const QEasingCurve curve = cubicCurve(0.42, 0, 1, 1);
  return curve;
}

}  // namespace

void PlayheadMotion::setOpen(bool open, FrameTime now, bool motion) {
  teardrop_.retarget(open ? kOpenScale : 1, now, motionSpan(motion, kSwellSpan),
                     QEasingCurve::OutBack);
}

// Without an outgoing text no fade is under way, so clearing it finishes the cross-fade.
void PlayheadMotion::settle() {
  teardrop_.jumpTo(teardrop_.target());
  pop_.jumpTo(pop_.target());
  width_.jumpTo(width_.target());
  outgoing_.reset();
}

void PlayheadMotion::showPill(PillKind kind, const QString& text, double width, bool inView,
                              FrameTime now, bool motion) {
  // Hiding also forgets the texts, so the next appearance pops in afresh instead of fading from an
  // old one.
  if (kind == PillKind::none || text.isEmpty() || !inView) {
    shown_ = false;
    kind_ = PillKind::none;
    text_.clear();
    outgoing_.reset();
    return;
  }
  if (!shown_) {
    shown_ = true;
    pop_.jumpTo(0);
    pop_.retarget(1, now, motionSpan(motion, kPopSpan), QEasingCurve::OutBack);
    // A pill coming into view takes its width at once; only later changes ease.
    width_.jumpTo(width);
    outgoing_.reset();
  } else if (kind != kind_ || text != text_) {
    // A change in the middle of a fade restarts it from the latest text, and the older outgoing
    // one is dropped.
    outgoing_ = text_;
    fadeStart_ = now;
    fadeSpan_ = motionSpan(motion, kFadeSpan);
  }
  kind_ = kind;
  text_ = text;
  width_.retarget(width, now, motionSpan(motion, kResizeSpan), QEasingCurve::OutCubic);
}

PillLook PlayheadMotion::pill(FrameTime now) const {
  PillLook look;
  if (!shown_) return look;
  look.shown = true;
  look.width = width_.valueAt(now);
  const double v = pop_.valueAt(now);
  look.opacity = std::clamp(v, 0.0, 1.0);
  // OutBack overshoots, so v may pass 1: the scale follows it beyond full size while the opacity
  // is clamped. At v 0.5 the scale is 0.91.
  look.scale = kPopFromScale + (1 - kPopFromScale) * v;
  look.incoming.text = text_;
  // A zero span counts as no fade, which also keeps the division below from dividing by zero.
  // outgoing_ may outlive its fade; the time test is what ends it.
  const bool fading = outgoing_ && fadeSpan_.count() > 0 && now < fadeStart_ + fadeSpan_;
  if (fading) {
    const double t = static_cast<double>((now - fadeStart_).count()) / fadeSpan_.count();
    look.incoming.opacity = easeOut().valueForProgress(t);
    // The two curves mirror each other, so both opacities add up to 1 throughout the fade.
    look.outgoing = PillText{*outgoing_, easeIn().valueForProgress(1 - t)};
  }
  return look;
}

bool PlayheadMotion::movingAt(FrameTime now) const {
  const bool fading = outgoing_ && fadeSpan_.count() > 0 && now < fadeStart_ + fadeSpan_;
  // The pill's parts count only while it is shown, so a hidden pill requests no frames.
  return teardrop_.movingAt(now) ||
         (shown_ && (fading || pop_.movingAt(now) || width_.movingAt(now)));
}

}  // namespace nolvex
