/*
 * Draws a round dot whose opacity is driven by the frame ticker. Each tick works out opacity_ from
 * the elapsed time and asks for a repaint. Showing, hiding and a change of the motion setting all
 * go through follow(), which alone starts and stops the ticking.
 */
#include "widgets/inspector/RecordingDot.h"

#include <QPainter>
#include <cmath>

#include "core/cells/Container.h"
#include "core/motion/MotionCells.h"
#include "widgets/inspector/VoiceNoteStyle.h"

namespace nolvex {

RecordingDot::RecordingDot(Container& container, QRgb colour, QWidget* parent)
    : QWidget(parent), container_(container), colour_(colour) {
  setFixedSize(sizeHint());
  pulse_ = container_.read(frameTickerProvider)
               ->subscribe(
                   [this](const FrameTick& tick) {
                     // Low → full → low, one half period each way.
                     const double half = VoiceNoteStyle::kDotHalfPeriodMs * 1000.0;
                     // Time is counted in microseconds here. If the half period were 500000, an
                     // elapsed 750000 would give phase 1.5 and rise 0.5, halfway back down to the
                     // low opacity.
                     const double phase =
                         std::fmod(static_cast<double>(tick.elapsed.count()), 2 * half) / half;
                     const double rise = phase <= 1 ? phase : 2 - phase;
                     opacity_ = VoiceNoteStyle::kDotLowOpacity +
                                (1 - VoiceNoteStyle::kDotLowOpacity) * rise;
                     update();
                   },
                   {}, this);
  container_.listen(motionEnabledProvider, this, [this](const auto&) { follow(); });
}

void RecordingDot::setColour(QRgb colour) {
  colour_ = colour;
  update();
}

QSize RecordingDot::sizeHint() const {
  return {VoiceNoteStyle::kDotSide, VoiceNoteStyle::kDotSide};
}

// A stop can come at any point of the pulse, so the opacity is put back to full rather than left
// at the last tick's value.
void RecordingDot::follow() {
  if (isVisible() && container_.read(motionEnabledProvider)) {
    pulse_.start();
    return;
  }
  pulse_.stop();
  opacity_ = 1.0;
  update();
}

void RecordingDot::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  follow();
}

void RecordingDot::hideEvent(QHideEvent* event) {
  // The widget already counts as not visible when this event arrives, so follow() takes its
  // stopping branch.
  QWidget::hideEvent(event);
  follow();
}

void RecordingDot::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setOpacity(opacity_);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor::fromRgba(colour_));
  painter.drawEllipse(QRectF(rect()));
}

}  // namespace nolvex
