#pragma once
// Holds one row of toolbar controls and scrolls it sideways without scroll bars: by the wheel in
// either direction, and by dragging past a small threshold so that clicks still reach the
// buttons. A fade over each edge shows that more lies beyond it.

#include <QPoint>
#include <QPointer>
#include <QScrollArea>

namespace nolvex {

class ToolbarEdgeFade;

class ScrollableToolbarRow final : public QScrollArea {
  Q_OBJECT

 public:
  explicit ScrollableToolbarRow(QWidget* parent = nullptr);

  // Holds row, taking it; the offset stays, within the new row's extent.
  void setRow(QWidget* row);
  QWidget* row() const { return widget(); }

  int offset() const;
  int maxOffset() const;
  // Clamped to the row's extent.
  void setOffset(double offset);

  bool canScrollLeft() const { return canScrollLeft_; }
  bool canScrollRight() const { return canScrollRight_; }

  // The sideways move of a wheel or trackpad turn: the horizontal part when it is strictly
  // larger than the vertical one, else the vertical one. Positive moves towards the end.
  static double wheelMove(const QPoint& angleDelta, const QPoint& pixelDelta);

 signals:
  void edgesChanged();

 protected:
  void wheelEvent(QWheelEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void watch(QObject* object);
  void fitRow();
  void updateEdges();
  bool followPointer(QObject* watched, QEvent* event);

  ToolbarEdgeFade* leftFade_;
  ToolbarEdgeFade* rightFade_;
  bool canScrollLeft_ = false;
  bool canScrollRight_ = false;
  // A press over the row that may become a drag.
  bool pressed_ = false;
  bool dragging_ = false;
  bool cancelling_ = false;
  ulong pressStamp_ = 0;
  QPoint pressAt_;
  int pressOffset_ = 0;
  QPointer<QWidget> pressTarget_;
};

}  // namespace nolvex
