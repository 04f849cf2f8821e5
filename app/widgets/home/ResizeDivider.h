#pragma once
// The band between the home screen's top and bottom panes: dragging it shares the height, a
// double click snaps it; its grip grows while hovered or dragged.

#include <QWidget>

class QVariantAnimation;

namespace nolvex {

class Container;

class ResizeDivider final : public QWidget {
  Q_OBJECT

 public:
  explicit ResizeDivider(Container& container, QWidget* parent = nullptr);

  bool isHovering() const { return hovering_; }
  bool isDragging() const { return dragging_; }

 signals:
  void dragged(double deltaY);
  void doubleTapped();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  void setHovering(bool value);
  void setDragging(bool value);
  void animateGrip();

  Container& container_;
  bool hovering_ = false;
  bool dragging_ = false;
  double lastY_ = 0;
  double grow_ = 0;  // 0: resting grip, 1: large grip
  QVariantAnimation* animation_;
};

}  // namespace nolvex
