/*
 * Shows the canvas controller's state and feeds input back to it, holding no drawing data of its
 * own. Painting goes from the back forward: toned background, paper, artboards, finished strokes,
 * the stroke in progress, and last a notice or hint. Mouse and touch both become a start, updates
 * and an end on the controller, and the two flags for a running gesture keep one kind from
 * starting while the other is active. Wheel and trackpad pinches skip that sequence and zoom
 * directly. Input handlers do not repaint, so refresh() has to be called for a changed state to
 * show.
 */
#include "widgets/inspector/canvas/CanvasEditorSurface.h"

#include <QFileInfo>
#include <QFontMetricsF>
#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QPainter>
#include <QTouchEvent>
#include <QWheelEvent>
#include <cmath>

#include "core/cells/Container.h"
#include "models/canvas/CanvasController.h"
#include "theme/ColorMath.h"
#include "theme/ThemeColors.h"
#include "widgets/common/icons/ThemedIcon.h"
#include "widgets/inspector/canvas/ArtboardPainter.h"
#include "widgets/inspector/canvas/CanvasBackdropPainter.h"
#include "widgets/inspector/canvas/CanvasPaintStyle.h"
#include "widgets/inspector/canvas/CanvasZoomBadge.h"
#include "widgets/inspector/canvas/StrokePainting.h"

namespace nolvex {

namespace {

// A press that moves less than this (view pixels) before its release is a tap.
constexpr double kSurfaceTapSlop = 4;
constexpr double kWheelZoomOut = 0.9;
constexpr double kWheelZoomIn = 1.1;

// A thick plus, the eraser's cell cursor.
QCursor eraserCursor() {
  // Built on the first call and then shared, so it is not drawn again at each refresh. That first
  // call needs a running GUI application, as QPixmap does.
  static const QCursor cursor = [] {
    QPixmap pixmap(21, 21);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    // The white plus goes down first and the black one, inset by a pixel, on top. That leaves a
    // white outline around arms three pixels thick, so the cursor shows on dark and light paper.
    for (const auto& [color, inset] : {std::pair{QColor(Qt::white), 0}, {QColor(Qt::black), 1}}) {
      painter.fillRect(QRect(8 + inset, 1 + inset, 5 - 2 * inset, 19 - 2 * inset), color);
      painter.fillRect(QRect(1 + inset, 8 + inset, 19 - 2 * inset, 5 - 2 * inset), color);
    }
    return QCursor(pixmap, 10, 10);
  }();
  return cursor;
}

QFont sizedFont(QFont font, double pixels, QFont::Weight weight = QFont::Normal) {
  // QFont accepts only pixel sizes above zero, so a size that rounds to 0 becomes 1.
  font.setPixelSize(std::max(1, static_cast<int>(std::lround(pixels))));
  font.setWeight(weight);
  return font;
}

}  // namespace

CanvasEditorSurface::CanvasEditorSurface(Container& container, CanvasController& canvas,
                                         QWidget* parent)
    : QWidget(parent),
      container_(container),
      canvas_(canvas),
      badge_(new CanvasZoomBadge(container, this)) {
  setObjectName(QStringLiteral("CanvasEditorSurface"));
  setAttribute(Qt::WA_AcceptTouchEvents);
  // Qt no longer clears the background before painting, so paintEvent() must cover the whole
  // widget, which its first fill does.
  setAttribute(Qt::WA_OpaquePaintEvent);
  // Move events arrive only while a button is held, which is when a mouse gesture can be running.
  setMouseTracking(false);
  connect(badge_, &QAbstractButton::clicked, this, [this] { canvas_.resetView(); });
  container_.listen(themeColorsProvider, this, [this](const auto&) { update(); });
  refresh();
}

void CanvasEditorSurface::refresh() {
  // Select mode is asked first, so its hand wins if the eraser is on as well.
  if (canvas_.selectMode()) {
    setCursor(Qt::OpenHandCursor);
  } else if (canvas_.erasing()) {
    setCursor(eraserCursor());
  } else {
    setCursor(Qt::CrossCursor);
  }
  badge_->showZoom(canvas_.zoom());
  // Comes after the new zoom is shown, because placement reads the badge's size hint again.
  placeBadge();
  update();
}

void CanvasEditorSurface::placeBadge() {
  const QSize size = badge_->sizeHint();
  const int margin = static_cast<int>(CanvasPaintStyle::kBadgeMargin);
  badge_->setGeometry(width() - margin - size.width(), height() - margin - size.height(),
                      size.width(), size.height());
}

void CanvasEditorSurface::resizeEvent(QResizeEvent*) {
  placeBadge();
}

void CanvasEditorSurface::paintEvent(QPaintEvent*) {
  const TarpinColors& colors = container_.read(themeColorsProvider).state();
  const CanvasContent& content = canvas_.content();
  // The drawing's own background wins over the theme's. Sheets get this colour as it is while the
  // surface around them is mixed towards the raised tone, which sets the two apart.
  const QRgb background = content.backgroundColor.value_or(colors.background);
  QPainter painter(this);
  painter.fillRect(
      rect(), QColor::fromRgba(lerpRgb(background, colors.raised, CanvasPaintStyle::kSurfaceTone)));
  CanvasBackdrop{canvas_.pan(), canvas_.zoom(),
                 withAlphaF(colors.textMuted, CanvasPaintStyle::kLiveDotOpacity),
                 content.paper == CanvasPaper::ruled,
                 withAlphaF(colors.border, CanvasPaintStyle::kLiveRuleOpacity)}
      .paint(painter, QSizeF(size()));

  painter.save();
  // Pan comes before scale, so the pan is in view pixels and does not grow with the zoom. With a
  // pan of (100, 50) and a zoom of 2, canvas point (10, 10) appears at (120, 70).
  painter.translate(canvas_.pan());
  painter.scale(canvas_.zoom(), canvas_.zoom());
  if (!content.artboards.isEmpty()) {
    ArtboardPainter{QColor::fromRgba(background),
                    withAlphaF(colors.accent, CanvasPaintStyle::kArtboardBorderOpacity),
                    withAlphaF(colors.textMuted, CanvasPaintStyle::kArtboardGridOpacity),
                    QColor::fromRgba(colors.textMuted)}
        .paint(painter, content.artboards);
  }
  painter.restore();
  // The layer takes pan and zoom as arguments, so the painter's own transform is restored first.
  // Otherwise both would apply.
  strokeLayer_.paint(painter, content.strokes, canvas_.pan(), canvas_.zoom(), size());
  painter.save();
  painter.translate(canvas_.pan());
  painter.scale(canvas_.zoom(), canvas_.zoom());
  // The unfinished stroke is painted apart from the finished ones, so it lies above them.
  if (const auto& stroke = canvas_.strokeInProgress()) paintStrokes(painter, {*stroke});
  painter.restore();

  // Tested before emptiness, so a drawing that failed to load is not presented as a blank one
  // inviting new strokes.
  if (!canvas_.isReadable()) {
    paintUnreadable(painter, colors);
  } else if (content.isEmpty() && !canvas_.strokeInProgress()) {
    paintHint(painter, colors);
  }
}

void CanvasEditorSurface::paintHint(QPainter& painter, const TarpinColors& colors) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  const QFont title = sizedFont(font(), CanvasPaintStyle::kHintTitleSize, QFont::DemiBold);
  const QFont line = sizedFont(font(), CanvasPaintStyle::kHintLineSize);
  const double titleHeight = QFontMetricsF(title).height();
  const double lineHeight = QFontMetricsF(line).height();
  const double circle = CanvasPaintStyle::kHintIconCircle;
  // The gaps of 12 and 4 appear again where y advances below. Change them together, or the block
  // is no longer centred.
  const double total = circle + 12 + titleHeight + 4 + lineHeight;
  double y = (height() - total) / 2;
  const QRectF ring((width() - circle) / 2, y, circle, circle);
  painter.setPen(Qt::NoPen);
  painter.setBrush(withAlphaF(colors.accent, 0.12));
  painter.drawEllipse(ring);
  ThemedIcon::paintGlyph(painter, ring, QStringLiteral("gesture"), CanvasPaintStyle::kHintIcon,
                         QColor::fromRgba(colors.accent));
  y += circle + 12;
  painter.setFont(title);
  painter.setPen(QColor::fromRgba(colors.textSecondary));
  painter.drawText(QRectF(0, y, width(), titleHeight), Qt::AlignHCenter | Qt::AlignTop,
                   QStringLiteral("Sketch, diagram, or drop notes"));
  y += titleHeight + 4;
  painter.setFont(line);
  painter.setPen(QColor::fromRgba(colors.textMuted));
  painter.drawText(QRectF(0, y, width(), lineHeight), Qt::AlignHCenter | Qt::AlignTop,
                   QStringLiteral("Draw anywhere · right-drag to pan · scroll to zoom"));
  painter.restore();
}

void CanvasEditorSurface::paintUnreadable(QPainter& painter, const TarpinColors& colors) {
  painter.save();
  painter.setRenderHint(QPainter::TextAntialiasing);
  painter.setFont(sizedFont(font(), CanvasPaintStyle::kHintTitleSize, QFont::DemiBold));
  painter.setPen(QColor::fromRgba(colors.danger));
  painter.drawText(rect(), Qt::AlignCenter, QStringLiteral("This drawing could not be read"));
  painter.restore();
}

void CanvasEditorSurface::mousePressEvent(QMouseEvent* event) {
  // Comparing the whole button set means the flag is true only when the right button is held
  // alone.
  canvas_.pointerPressed(event->buttons() == Qt::RightButton);
  // A second button, or a mouse press during a touch, is reported above but does not restart the
  // running gesture.
  if (mouseGesture_ || touchGesture_) return;
  mouseGesture_ = true;
  pressPoint_ = event->position();
  movedBeyondTap_ = false;
  canvas_.gestureStart(event->position(), 1);
}

void CanvasEditorSurface::mouseMoveEvent(QMouseEvent* event) {
  if (!mouseGesture_) return;
  const QPointF moved = event->position() - pressPoint_;
  // Distance is taken from the press point and the flag stays set, so coming back to the start
  // does not make a drag a tap. A move of (3, 3) is about 4.24 pixels and already counts as a
  // drag.
  if (std::hypot(moved.x(), moved.y()) > kSurfaceTapSlop) movedBeyondTap_ = true;
  canvas_.gestureUpdate(event->position(), 1, 1.0);
}

void CanvasEditorSurface::mouseReleaseEvent(QMouseEvent* event) {
  // The gesture lasts until the last button is up. Releasing one of two buttons only reports the
  // release below.
  if (mouseGesture_ && event->buttons() == Qt::NoButton) {
    mouseGesture_ = false;
    canvas_.gestureEnd();
    // The tap follows the end of the gesture, so the controller has closed the gesture by the time
    // it handles the tap.
    if (!movedBeyondTap_) canvas_.tap();
  }
  canvas_.pointerReleased();
}

void CanvasEditorSurface::wheelEvent(QWheelEvent* event) {
  const QPoint delta = event->angleDelta();
  event->accept();
  if (delta.isNull()) return;  // the start or end of a trackpad scroll carries no step
  canvas_.zoomAt(event->position(), delta.y() < 0 ? kWheelZoomOut : kWheelZoomIn);
}

bool CanvasEditorSurface::event(QEvent* event) {
  switch (event->type()) {
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
      // Taking the touch here keeps updates coming, and keeps Qt from turning an unhandled touch
      // into mouse events that would start a second gesture.
      handleTouch(static_cast<QTouchEvent*>(event));
      event->accept();
      return true;
    case QEvent::NativeGesture: {
      auto* gesture = static_cast<QNativeGestureEvent*>(event);
      if (gesture->gestureType() == Qt::ZoomNativeGesture) {
        // The gesture's value is a change since the last event, so 0.05 becomes a factor of 1.05.
        canvas_.zoomAt(gesture->position(), 1 + gesture->value());
      }
      event->accept();
      return true;
    }
    default:
      return QWidget::event(event);
  }
}

// Reduces the fingers still down to their midpoint, their mean distance from it and their count,
// then starts, updates or ends one gesture. The scale handed on is relative to the start of that
// gesture, not the canvas zoom.
void CanvasEditorSurface::handleTouch(QTouchEvent* event) {
  QList<QPointF> down;
  for (const QEventPoint& point : event->points()) {
    if (point.state() != QEventPoint::Released) down.append(point.position());
  }
  // A cancelled touch may still list points that are not released, so the list is emptied to make
  // sure the gesture ends below.
  if (event->type() == QEvent::TouchCancel || event->type() == QEvent::TouchEnd) down.clear();
  QPointF focal;
  for (const QPointF& point : down) focal += point;
  if (!down.isEmpty()) focal /= static_cast<double>(down.size());
  // Two fingers 200 pixels apart give a span of 100, and a single finger gives 0.
  double span = 0;
  for (const QPointF& point : down)
    span += std::hypot(point.x() - focal.x(), point.y() - focal.y());
  if (!down.isEmpty()) span /= static_cast<double>(down.size());
  const int count = static_cast<int>(down.size());

  if (!touchGesture_) {
    // A touch that begins during a mouse gesture is left alone, and so is an event with no finger
    // down.
    if (count == 0 || mouseGesture_) return;
    touchGesture_ = true;
    touchCount_ = count;
    spanBase_ = span;
    scaleBase_ = 1;
    lastScale_ = 1;
    canvas_.pointerPressed(false);
    canvas_.gestureStart(focal, count);
    return;
  }
  if (count == 0) {
    touchGesture_ = false;
    canvas_.gestureEnd();
    canvas_.pointerReleased();
    return;
  }
  if (count != touchCount_) {
    // Another finger came or went: carry the scale on from here, without a jump.
    touchCount_ = count;
    // The new span becomes the base and the last scale the starting value. If a third finger lands
    // at a scale of 1.5, the formula below gives 1.5 again, whatever the new span is.
    spanBase_ = span;
    scaleBase_ = lastScale_;
    // The midpoint jumps when the set of fingers changes, so the controller is told of the new one
    // before the next update, which would otherwise look like a pan.
    canvas_.refocusGesture(focal);
  }
  // With a base span of 100, a span of 150 gives 1.5. One finger has a base of 0, so the scale is
  // held instead of dividing by zero.
  const double scale = spanBase_ > 0 ? scaleBase_ * span / spanBase_ : scaleBase_;
  lastScale_ = scale;
  canvas_.gestureUpdate(focal, count, scale);
}

}  // namespace nolvex
