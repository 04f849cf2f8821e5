#pragma once
// The navigator's range bar: a stretch of time centred on now with the visible window as a box
// that can be dragged (pan) or stretched at either end; a tap centres the view on that moment.

#include <QWidget>
#include <optional>

#include "widgets/timeline/navigator/RangeBarDrag.h"

namespace nolvex {

class Container;
struct NavigatorStyle;

class RangeBar final : public QWidget {
  Q_OBJECT

 public:
  explicit RangeBar(Container& container, QWidget* parent = nullptr);

  void setStyle(const NavigatorStyle& style);
  // The range drawn now: frozen during a drag, else centred on the present.
  NavigatorRange shownRange() const;
  RangeWindow windowBox() const;
  const RangeBarDrag& drag() const { return drag_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  bool event(QEvent* event) override;

 private:
  Instant now() const;
  std::optional<RangeGrip> gripAt(double x) const;

  Container& container_;
  const NavigatorStyle* style_;
  RangeBarDrag drag_;
  std::optional<double> pressX_;
  std::optional<RangeGrip> pressGrip_;
  double lastX_ = 0;
};

}  // namespace nolvex
