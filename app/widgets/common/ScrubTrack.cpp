/*
 * Paints a rail, its played part and a knob from one stored fraction, and turns left-button
 * presses and drags into seek callbacks. seekTo only reports the fraction picked; the picture
 * changes when setFraction is called. Without a callback, presses and moves are ignored.
 */
#include "widgets/common/ScrubTrack.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "core/Diagnostics.h"
#include "core/cells/Container.h"
#include "theme/TarpinColors.h"
#include "theme/ThemeColors.h"

namespace nolvex {
namespace {

constexpr int kScrubPreferredWidth = 160;

// A fraction the bar can draw: NaN reads as 0, everything else is clamped to 0..1.
double scrubUnit(double fraction) {
  // NaN needs its own branch: comparisons with it are false, so std::clamp would hand it back
  // unchanged.
  return std::isnan(fraction) ? 0.0 : std::clamp(fraction, 0.0, 1.0);
}

}  // namespace

ScrubTrack::ScrubTrack(Container& container, double fraction, std::function<void(double)> onSeek,
                       QWidget* parent)
    : QWidget(parent), container_(container), fraction_(scrubUnit(fraction)), onSeek_(std::move(onSeek)) {
  setObjectName(QStringLiteral("ScrubTrack"));
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  setFixedHeight(kHeight);
  container_.listen(themeColorsProvider, this, [this](const auto&) { update(); });
}

void ScrubTrack::setFraction(double fraction) {
  const double next = scrubUnit(fraction);
  if (next == fraction_) return;
  fraction_ = next;
  update();
}

void ScrubTrack::setOnSeek(std::function<void(double)> onSeek) {
  onSeek_ = std::move(onSeek);
  // Ends a drag in progress, so that a callback set later gets no seeks until a new press.
  if (!onSeek_) dragging_ = false;
}

QSize ScrubTrack::sizeHint() const {
  return {kScrubPreferredWidth, kHeight};
}

QSize ScrubTrack::minimumSizeHint() const {
  return {0, kHeight};
}

double ScrubTrack::knobLeft(double width, double fraction) {
  // The knob travels the width less its own size: at width 108 and fraction 0.5 its left edge is
  // at 50. A strip narrower than the knob keeps it at 0.
  return std::max(0.0, width - kKnobSize) * scrubUnit(fraction);
}

double ScrubTrack::fractionAt(double x, double width) {
  // The negated test catches a NaN width as well as zero and negative ones.
  if (!(width > 0)) return 0;
  return scrubUnit(x / width);
}

void ScrubTrack::paintEvent(QPaintEvent*) {
  const QColor track = QColor::fromRgba(container_.read(themeColorsProvider).state().focus);
  QColor rail = track;
  // Scales the theme colour's own alpha, so an alpha of 0.5 gives a rail of 0.12.
  rail.setAlphaF(float(track.alphaF() * kRailOpacity));
  const double w = width();
  const double middle = height() / 2.0;
  const QRectF railRect(0, middle - kRailHeight / 2.0, w, kRailHeight);

  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.fillRect(railRect, rail);
  painter.fillRect(QRectF(railRect.topLeft(), QSizeF(w * fraction_, kRailHeight)), track);
  painter.setBrush(track);
  painter.drawEllipse(QRectF(knobLeft(w, fraction_), middle - kKnobSize / 2.0, kKnobSize, kKnobSize));
}

void ScrubTrack::seekTo(double x) {
  if (!onSeek_ || width() <= 0) return;
  // Qt does not support exceptions passing through its event loop, so a failing callback is
  // reported here.
  try {
    onSeek_(fractionAt(x, width()));
  } catch (const std::exception& error) {
    printDiagnostic(QStringLiteral("could not seek"), QString::fromUtf8(error.what()));
  }
}

void ScrubTrack::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !onSeek_) {
    event->ignore();
    return;
  }
  dragging_ = true;
  seekTo(event->position().x());
  event->accept();
}

void ScrubTrack::mouseMoveEvent(QMouseEvent* event) {
  // The button state is checked as well, so a move without the left button does not seek even
  // while dragging_ is set.
  if (!dragging_ || !(event->buttons() & Qt::LeftButton)) {
    event->ignore();
    return;
  }
  seekTo(event->position().x());
  event->accept();
}

void ScrubTrack::mouseReleaseEvent(QMouseEvent* event) {
  if (!dragging_) {
    event->ignore();
    return;
  }
  dragging_ = false;
  event->accept();
}

}  // namespace nolvex
