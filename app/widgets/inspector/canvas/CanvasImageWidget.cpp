/*
 * Paints one picture cropped to fill its rounded box and turns left-button drags into moves and
 * resizes. A press picks the gesture, mouse moves feed the pointer's steps to the base class, and
 * the release ends the gesture and reports the result through the actions. The stored item changes
 * only through setItem.
 */
#include "widgets/inspector/canvas/CanvasImageWidget.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

#include "theme/ThemeColors.h"
#include "widgets/common/icons/ThemedIcon.h"
#include "widgets/inspector/canvas/CanvasItemStyle.h"

namespace nolvex {

// item_ is declared before picture_, so the path is already in item_ when the picture is decoded
// from it; keep that order.
CanvasImageWidget::CanvasImageWidget(Container& container, CanvasImageItem item,
                                     CanvasItemActions actions, QWidget* parent)
    : CanvasItemWidget(container, std::move(actions), parent),
      item_(std::move(item)),
      picture_(item_.path) {
  setObjectName(QStringLiteral("img-") + item_.id);
  applyInputMode();
}

QSizeF CanvasImageWidget::clampedSize(QSizeF size) {
  return CanvasItemStyle::clampedBetween(size, CanvasItemStyle::kImageMin,
                                         CanvasItemStyle::kImageMax);
}

QSizeF CanvasImageWidget::boxSize() const {
  // An item of 100 by 80 with a delta of -60 by 10 gives 40 by 90, shown as 56 by 90 because only
  // the width is under its minimum.
  return clampedSize(item_.size + resizeDelta());
}

void CanvasImageWidget::setItem(const CanvasImageItem& item) {
  // Worked out before item_ is replaced, as it needs the old path. A file that vanished under an
  // unchanged path counts too.
  const bool again = item.path != item_.path ||
                     picture_.fileExists() != CanvasPicture::regularFileAt(item.path);
  item_ = item;
  if (again) picture_ = CanvasPicture(item_.path);
  relayout();
}

void CanvasImageWidget::modeChanged(bool, bool) {
  applyInputMode();
}

void CanvasImageWidget::applyInputMode() {
  // Outside select mode drawing passes through the whole view, handles included.
  setAttribute(Qt::WA_TransparentForMouseEvents, !selectMode());
  setCursor(Qt::OpenHandCursor);
}

void CanvasImageWidget::paintEvent(QPaintEvent*) {
  const TarpinColors& c = colors();
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF area = box();
  const double radius = CanvasItemStyle::kImageRadius * zoom();
  QPainterPath rounded;
  rounded.addRoundedRect(area, radius, radius);
  painter.save();
  painter.setClipPath(rounded);
  const QImage& image = picture_.image();
  if (!image.isNull()) {
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Cover the box: scale by the larger ratio and crop the middle.
    const double scale = std::max(area.width() / image.width(), area.height() / image.height());
    // A 400 by 200 picture in a 100 by 100 box scales by 0.5, so the source is 200 by 200,
    // starting at x 100, y 0.
    const QSizeF source(area.width() / scale, area.height() / scale);
    painter.drawImage(area, image,
                      QRectF(QPointF((image.width() - source.width()) / 2,
                                     (image.height() - source.height()) / 2),
                             source));
  } else {
    painter.fillRect(area, QColor::fromRgba(c.surface));
    ThemedIcon::paintGlyph(painter, area, QStringLiteral("image_not_supported"),
                           CanvasItemStyle::kMissingIcon * zoom(), QColor::fromRgba(c.textMuted));
  }
  // Drops the clip first, since the corner handles reach outside the box and would be cut off.
  painter.restore();
  paintFrame(painter, CanvasItemStyle::kImageRadius);
  if (selected()) paintCornerHandles(painter);
}

void CanvasImageWidget::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !selectMode()) {
    event->ignore();
    return;
  }
  // Global coordinates, because the widget itself moves during a drag and local ones would shift
  // with it.
  lastPoint_ = event->globalPosition();
  // Handles are tested before the box because they overlap it; otherwise a press on the grip would
  // start a move.
  switch (cornerHandleAt(event->position())) {
    case 1:
      if (actions().bringToFront) actions().bringToFront();
      return;
    case 2:
      if (actions().remove) actions().remove();
      return;
    case 3:
      gesture_ = Gesture::resize;
      beginResize();
      return;
    default:
      break;
  }
  if (!box().contains(event->position())) {
    event->ignore();
    return;
  }
  gesture_ = Gesture::move;
  beginMove();
}

void CanvasImageWidget::mouseMoveEvent(QMouseEvent* event) {
  const QPointF delta = event->globalPosition() - lastPoint_;
  lastPoint_ = event->globalPosition();
  if (gesture_ == Gesture::move) {
    moveBy(delta);
  } else if (gesture_ == Gesture::resize) {
    resizeBy(delta);
  } else {
    setCursor(gripHandle().contains(event->position()) && selected() ? Qt::SizeFDiagCursor
                                                                      : Qt::OpenHandCursor);
  }
}

void CanvasImageWidget::mouseReleaseEvent(QMouseEvent*) {
  const Gesture ended = gesture_;
  gesture_ = Gesture::none;
  if (ended == Gesture::move) endMove();
  // boxSize() is evaluated before endResize clears the delta, so the reported size includes the
  // drag.
  if (ended == Gesture::resize) endResize(boxSize());
}

}  // namespace nolvex
