#pragma once
// The view of one placed image on the live canvas: the picture covering its box (or the missing
// look), moved by a drag, resized by its grip, raised and deleted by its corner handles.

#include "models/canvas/CanvasItems.h"
#include "widgets/inspector/canvas/CanvasItemWidget.h"
#include "widgets/inspector/canvas/CanvasPicture.h"

namespace nolvex {

class CanvasImageWidget final : public CanvasItemWidget {
  Q_OBJECT

 public:
  CanvasImageWidget(Container& container, CanvasImageItem item, CanvasItemActions actions,
                    QWidget* parent = nullptr);

  // The item of this rebuild; the file is looked for again, and decoded again when it came back.
  void setItem(const CanvasImageItem& item);
  const CanvasImageItem& item() const { return item_; }
  // Whether the picture shows (false: the missing look).
  bool showsPicture() const { return !picture_.image().isNull(); }
  // The item's size plus the resize delta, each dimension clamped.
  static QSizeF clampedSize(QSizeF size);

 protected:
  QPointF itemPosition() const override { return item_.position; }
  QSizeF boxSize() const override;
  void modeChanged(bool wasSelectMode, bool wasSelected) override;
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  enum class Gesture { none, move, resize };
  void applyInputMode();

  CanvasImageItem item_;
  CanvasPicture picture_;
  Gesture gesture_ = Gesture::none;
  QPointF lastPoint_;
};

}  // namespace nolvex
