#pragma once
// The bottom pane's timeline: the canvas under its tour anchor with the lane gutter beside its
// lanes, the group seams and gap chips over them and the navigator along the bottom, and the
// first-block hint over it all while no live task exists.

#include <QWidget>

namespace nolvex {

class Container;
class EmptyStateHint;
class GapChipsLayer;
class GroupGapSeamsLayer;
class LaneGutter;
class PoppingNavigator;
class SnackBar;
class TimelineCanvas;
class TourAnchor;

class TimelineArea final : public QWidget {
  Q_OBJECT

 public:
  explicit TimelineArea(Container& container, QWidget* parent = nullptr);

  bool isHintShown() const;
  LaneGutter* gutter() const { return gutter_; }
  GapChipsLayer* gapChips() const { return chips_; }
  PoppingNavigator* navigator() const { return navigator_; }
  // The window's snack bar, which says why a lane could not be deleted.
  SnackBar* snackBar();

 protected:
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void arrange();

  Container& container_;
  TimelineCanvas* canvas_;
  TourAnchor* anchor_;
  LaneGutter* gutter_;
  GroupGapSeamsLayer* seams_;
  GapChipsLayer* chips_;
  PoppingNavigator* navigator_;
  EmptyStateHint* hint_;
};

}  // namespace nolvex
