/*
 * Paints a faint full ring with a brighter arc over it, whose start angle comes from the frame
 * ticker's elapsed time. Showing, hiding and a change of the motion setting all lead to follow,
 * which alone starts or stops the subscription.
 */
#include "widgets/common/BusySpinner.h"

#include <QPainter>
#include <cmath>

#include "core/cells/Container.h"
#include "core/motion/MotionCells.h"
#include "theme/ColorMath.h"

namespace nolvex {

namespace {

constexpr double kSpinnerTurnsPerSecond = 1.1;
constexpr double kSpinnerArcDegrees = 270;
constexpr double kSpinnerStrokeShare = 0.11;
constexpr double kSpinnerTrackAlpha = 0.18;

}  // namespace

BusySpinner::BusySpinner(Container& container, int side, QRgb colour, QWidget* parent,
                         double stroke)
    : QWidget(parent), container_(container), side_(side), colour_(colour), stroke_(stroke) {
  setFixedSize(side, side);
  setAttribute(Qt::WA_TransparentForMouseEvents);
  turn_ = container_.read(frameTickerProvider)
              ->subscribe(
                  [this](const FrameTick& tick) {
                    const double seconds = static_cast<double>(tick.elapsed.count()) / 1e6;
                    // Only the fraction of a turn counts: after 1 second, 1.1 turns leave 0.1, or
                    // 36 degrees.
                    angle_ = std::fmod(seconds * kSpinnerTurnsPerSecond, 1.0) * 360.0;
                    update();
                  },
                  {}, this);
  container_.listen(motionEnabledProvider, this, [this](const auto&) { follow(); });
}

void BusySpinner::follow() {
  // Qt has already updated isVisible when it delivers a show or hide event, so one test serves
  // both.
  if (isVisible() && container_.read(motionEnabledProvider)) {
    turn_.start();
    return;
  }
  turn_.stop();
  // A stopped spinner goes back to angle 0, with its arc starting at the top.
  angle_ = 0;
  update();
}

void BusySpinner::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  follow();
}

void BusySpinner::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  follow();
}

void BusySpinner::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // A side of 24 gives a stroke of 2.64; a side of 10 would give 1.1 and is raised to 1.5.
  const double stroke = stroke_ > 0 ? stroke_ : std::max(1.5, side_ * kSpinnerStrokeShare);
  // The pen straddles the outline, so half a stroke of inset keeps the ring from being cut off.
  const QRectF ring = QRectF(rect()).adjusted(stroke / 2, stroke / 2, -stroke / 2, -stroke / 2);
  painter.setPen(QPen(withAlphaF(colour_, kSpinnerTrackAlpha), stroke));
  painter.drawEllipse(ring);
  QPen arc(QColor::fromRgba(colour_), stroke);
  arc.setCapStyle(Qt::RoundCap);
  painter.setPen(arc);
  // Qt counts angles anticlockwise in sixteenths of a degree; the arc turns clockwise.
  painter.drawArc(ring, static_cast<int>(std::lround((90 - angle_) * 16)),
                  static_cast<int>(-kSpinnerArcDegrees * 16));
}

}  // namespace nolvex
