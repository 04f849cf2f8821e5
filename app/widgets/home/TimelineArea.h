#pragma once
// The bottom pane's timeline: the canvas under its tour anchor, with the first-block hint over it
// while no live task exists.

#include <QWidget>

namespace nolvex {

class Container;
class EmptyStateHint;
class TourAnchor;

class TimelineArea final : public QWidget {
  Q_OBJECT

 public:
  explicit TimelineArea(Container& container, QWidget* parent = nullptr);

  bool isHintShown() const;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  TourAnchor* anchor_;
  EmptyStateHint* hint_;
};

}  // namespace nolvex
