/*
 * Draws a round microphone badge that swells and shrinks while it is active. A frame ticker
 * subscription turns elapsed time into scale_ and asks for a repaint, and paintEvent() applies the
 * scale. follow() alone starts and stops that subscription; activation, showing, hiding and the
 * motion setting all lead to it.
 */
#include "widgets/palette/VoicePulse.h"

#include <QEasingCurve>
#include <QPainter>
#include <cmath>

#include "core/cells/Container.h"
#include "core/motion/MotionCells.h"
#include "widgets/common/icons/IconGlyph.h"
#include "widgets/palette/VoiceCaptureStyle.h"

namespace nolvex {

VoicePulse::VoicePulse(Container& container, QRgb colour, QWidget* parent)
    : QWidget(parent), container_(container), colour_(colour) {
  setFixedSize(sizeHint());
  pulse_ =
      container_.read(frameTickerProvider)
          ->subscribe(
              [this](const FrameTick& tick) {
                // Small → large → small, one half period each way, eased at both ends.
                const double half = VoiceCaptureStyle::kPulseHalfPeriodMs * 1000.0;
                // phase runs from 0 to 2 over a whole breath, and its second half is folded back.
                // At 1,650,000 it is 1.5, folded to 0.5; the easing gives 0.5 there, so scale_ is
                // 0.92 + 0.14 × 0.5 = 0.99.
                const double phase =
                    std::fmod(static_cast<double>(tick.elapsed.count()), 2 * half) / half;
                const double rise = QEasingCurve(QEasingCurve::InOutQuad)
                                        .valueForProgress(phase <= 1 ? phase : 2 - phase);
                scale_ =
                    VoiceCaptureStyle::kPulseSmallest +
                    (VoiceCaptureStyle::kPulseLargest - VoiceCaptureStyle::kPulseSmallest) * rise;
                update();
              },
              {}, this);
  container_.listen(motionEnabledProvider, this, [this](const auto&) { follow(); });
}

void VoicePulse::setActive(bool active) {
  // VoiceCapture::refresh() passes the same value again and again; returning here leaves the
  // running movement alone.
  if (active == active_) return;
  active_ = active;
  follow();
}

// 46 × 1.06 is 48.76, rounded up to 49, so the swollen circle is not clipped.
QSize VoicePulse::sizeHint() const {
  // Room for the largest step of the breath.
  const int side =
      static_cast<int>(std::ceil(VoiceCaptureStyle::kPulseSide * VoiceCaptureStyle::kPulseLargest));
  return {side, side};
}

void VoicePulse::follow() {
  if (active_ && isVisible() && container_.read(motionEnabledProvider)) {
    pulse_.start();
    return;
  }
  pulse_.stop();
  // At rest the badge has its plain size instead of freezing in mid-breath.
  scale_ = 1.0;
  update();
}

void VoicePulse::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  follow();
}

void VoicePulse::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  follow();
}

void VoicePulse::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // The origin moves to the middle before scaling, so the badge grows evenly about its centre.
  painter.translate(width() / 2.0, height() / 2.0);
  painter.scale(scale_, scale_);
  const double radius = VoiceCaptureStyle::kPulseSide / 2.0;
  QColor fill = QColor::fromRgba(colour_);
  fill.setAlphaF(static_cast<float>(VoiceCaptureStyle::kPulseFillAlpha));
  QColor border = QColor::fromRgba(colour_);
  border.setAlphaF(static_cast<float>(VoiceCaptureStyle::kPulseBorderAlpha));
  // The pen straddles the outline: radius 23 less 1, plus half of the 2 px border, ends exactly at
  // 23.
  const double inset = VoiceCaptureStyle::kPulseBorderWidth / 2;
  painter.setPen(QPen(border, VoiceCaptureStyle::kPulseBorderWidth));
  painter.setBrush(fill);
  painter.drawEllipse(QPointF(0, 0), radius - inset, radius - inset);
  const double icon = VoiceCaptureStyle::kPulseIconSize;
  drawIconGlyph(painter, QStringLiteral("mic"), QPointF(-icon / 2, -icon / 2), icon,
                QColor::fromRgba(colour_));
}

}  // namespace nolvex
