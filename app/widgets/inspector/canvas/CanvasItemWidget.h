#pragma once
// The common ground of the views of placed canvas items: where the item shows at the view's pan
// and zoom, the move and resize gestures with their offset and delta, the selection frame and the
// round corner handles.

#include <QPointF>
#include <QSizeF>
#include <QWidget>
#include <functional>
#include <optional>

namespace nolvex {

class Container;
struct TarpinColors;

// What the section hands every item view; each changes the drawing through the section.
struct CanvasItemActions {
  std::function<void()> select;
  std::function<void(QPointF position)> moveTo;
  std::function<void(QSizeF size)> resizeTo;
  std::function<void()> remove;
  std::function<void()> bringToFront;
};

class CanvasItemWidget : public QWidget {
  Q_OBJECT

 public:
  CanvasItemWidget(Container& container, CanvasItemActions actions, QWidget* parent);

  // The section's state on every rebuild.
  void setMode(bool selectMode, bool selected);
  void setView(QPointF pan, double zoom);
  bool selectMode() const { return selectMode_; }
  bool selected() const { return selected_; }
  QPointF dragOffset() const { return dragOffset_; }
  QSizeF resizeDelta() const { return resizeDelta_; }
  // The item is gone: the view answers nothing more, hides and goes after this turn.
  virtual void retire();
  // The item's box on the surface, drag offset and resize delta included.
  QRectF surfaceBox() const;

 protected:
  // The stored position and the box size shown now (clamped, delta included).
  virtual QPointF itemPosition() const = 0;
  virtual QSizeF boxSize() const = 0;
  // After a change of select mode or selection.
  virtual void modeChanged(bool wasSelectMode, bool wasSelected);
  // Where "Bring to front" answers now, in this widget's coordinates; none while not offered.
  virtual std::optional<QRectF> frontTarget() const;
  bool event(QEvent* event) override;

  // Places the widget over its box and repaints.
  void relayout();
  // The box in this widget's coordinates.
  QRectF box() const;
  double zoom() const { return zoom_; }
  Container& container() const { return container_; }
  const CanvasItemActions& actions() const { return actions_; }
  const TarpinColors& colors() const;

  // A move: an unselected item is only selected; a selected one follows the pointer.
  void beginMove();
  void moveBy(QPointF surfaceDelta);
  void endMove();
  // A resize by the grip: the delta is kept as is, the size clamped when shown and stored.
  void beginResize();
  void resizeBy(QPointF surfaceDelta);
  void endResize(QSizeF clampedSize);

  // The frame, 1 unit in the border colour or 1.6 in the accent colour while selected.
  void paintFrame(QPainter& painter, double radius) const;
  // The round handles: bring to front at top left, close at top right; the grip inside the
  // bottom-right corner. In this widget's coordinates.
  QRectF frontHandle() const;
  QRectF closeHandle() const;
  QRectF gripHandle() const;
  void paintCornerHandles(QPainter& painter) const;
  // Which corner handle a press at point hits while selected in select mode; 0 none, 1 front,
  // 2 close, 3 grip.
  int cornerHandleAt(QPointF point) const;

 private:
  Container& container_;
  CanvasItemActions actions_;
  bool selectMode_ = false;
  bool selected_ = false;
  QPointF pan_;
  double zoom_ = 1;
  QPointF dragOffset_;
  QSizeF resizeDelta_{0, 0};
  bool moving_ = false;
};

}  // namespace nolvex
