/*
 * Shows the viewport's zoom as a thumb on a track and sets it from the pointer. The slider stores
 * no zoom of its own: input is written to the viewport notifier, whose change triggers a repaint,
 * and painting reads the thumb's place back from there. Zoom changes made elsewhere therefore move
 * the thumb as well.
 */
#include "widgets/timeline/navigator/ZoomSlider.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <cmath>

#include "core/cells/Container.h"
#include "models/timeline/ZoomScale.h"
#include "state/timeline/TimelineViewportNotifier.h"
#include "theme/ColorMath.h"
#include "theme/ThemeColors.h"
#include "widgets/common/TooltipFilter.h"
#include "widgets/timeline/navigator/NavigatorStyle.h"
#include "widgets/timeline/navigator/ZoomSliderScale.h"

namespace nolvex {
namespace {

constexpr double kTrackHeight = 2;
constexpr double kActiveTrackAlpha = 0.5;
constexpr double kInactiveTrackAlpha = 0.15;
constexpr double kMarkWidth = 2;
constexpr double kMarkAlpha = 0.6;

}  // namespace

ZoomSlider::ZoomSlider(Container& container, QWidget* parent)
    : QWidget(parent), container_(container), style_(&NavigatorStyle::forPreset(false)) {
  setCursor(Qt::PointingHandCursor);
  const auto repaint = [this](const auto&) { update(); };
  container_.listen(timelineViewportProvider, this, repaint);
  container_.listen(themeColorsProvider, this, repaint);
}

void ZoomSlider::setStyle(const NavigatorStyle& style) {
  style_ = &style;
  update();
}

// The upper limit depends on the notifier's touch setting, so it is read on each use. The thumb,
// the marks and the pointer mapping must share it to stay aligned.
double ZoomSlider::topZoom() const {
  return sliderTopZoom(container_.read(timelineViewportProvider).touch());
}

double ZoomSlider::thumbPosition() const {
  return zoomSliderValue(container_.read(timelineViewportProvider).state().pixelsPerSecond,
                         topZoom());
}

// Goes from pixel to slider position to pixels per second; thumbPosition makes the way back from
// zoom to position.
void ZoomSlider::zoomToX(double x) {
  const double position = sliderPositionAt(x, width());
  container_.read(timelineViewportProvider).zoomToPps(zoomFromSlider(position, topZoom()));
}

// The zoom jumps to the pressed point at once, with no need to hit the thumb.
void ZoomSlider::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) zoomToX(event->position().x());
}

void ZoomSlider::mouseMoveEvent(QMouseEvent* event) {
  // A move event carries no button of its own, so the held buttons are checked instead.
  if (event->buttons() & Qt::LeftButton) zoomToX(event->position().x());
}

void ZoomSlider::paintEvent(QPaintEvent*) {
  const TarpinColors& colors = container_.read(themeColorsProvider).state();
  const double w = width();
  const double middle = height() / 2.0;
  const double left = sliderXFor(0, w);
  const double right = sliderXFor(1, w);
  const double thumbX = sliderXFor(thumbPosition(), w);
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing, true);
  const double trackTop = middle - kTrackHeight / 2;
  // The track is drawn in two pieces that meet at the thumb, the stronger one on its left.
  painter.fillRect(QRectF(left, trackTop, thumbX - left, kTrackHeight),
                   withAlphaF(colors.text, kActiveTrackAlpha));
  painter.fillRect(QRectF(thumbX, trackTop, right - thumbX, kTrackHeight),
                   withAlphaF(colors.text, kInactiveTrackAlpha));

  // A mark stands for a span of time filling the view, and the zoom that does so depends on the
  // view's width, so the marks shift when the timeline is resized.
  const double viewportWidth = container_.read(timelineViewportProvider).state().viewportWidth;
  const QColor markColor = withAlphaF(colors.textMuted, kMarkAlpha);
  for (const ZoomMark& mark : kZoomMarks) {
    const double markX =
        sliderXFor(zoomMarkPosition(mark.spanSeconds, viewportWidth, topZoom()), w) -
        kMarkWidth / 2;
    painter.fillRect(QRectF(markX, middle - style_->markHeight / 2, kMarkWidth, style_->markHeight),
                     markColor);
  }

  // The thumb is drawn last so that it covers the track and any mark beneath it.
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor::fromRgba(colors.text));
  painter.drawEllipse(QPointF(thumbX, middle), style_->thumbRadius, style_->thumbRadius);
}

bool ZoomSlider::event(QEvent* event) {
  if (event->type() != QEvent::ToolTip) return QWidget::event(event);
  auto* help = static_cast<QHelpEvent*>(event);
  const double viewportWidth = container_.read(timelineViewportProvider).state().viewportWidth;
  for (const ZoomMark& mark : kZoomMarks) {
    const double x =
        sliderXFor(zoomMarkPosition(mark.spanSeconds, viewportWidth, topZoom()), width());
    // A mark answers within 3 px on either side of its centre, which makes a 2 px line easier to
    // hit. Where two marks lie that close together, the earlier one in kZoomMarks wins.
    if (std::abs(help->pos().x() - x) <= 3) {
      Tooltips::showText(this, help->globalPos(), QString::fromLatin1(mark.label));
      return true;
    }
  }
  Tooltips::hideText();
  return true;
}

}  // namespace nolvex
