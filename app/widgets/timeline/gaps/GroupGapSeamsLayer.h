#pragma once
// The tinted seams between tasks of one group on a lane, drawn over the canvas's lane area from
// the blocks the canvas placed in its last frame. It takes no pointer input.

#include <QWidget>

namespace nolvex {

class Container;
class TimelineCanvas;

class GroupGapSeamsLayer final : public QWidget {
  Q_OBJECT

 public:
  GroupGapSeamsLayer(Container& container, const TimelineCanvas& canvas, QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  Container& container_;
  const TimelineCanvas& canvas_;
};

}  // namespace nolvex
