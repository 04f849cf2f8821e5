#pragma once
// The lane names column: a tile beside each lane band and the add-lane row under the last one;
// only the panel while the gutter is collapsed.

#include <QHash>
#include <QWidget>

#include "models/timeline/TrackBands.h"

namespace nolvex {

class AddTrackButton;
class Container;
class TrackHeaderTile;

class TrackHeaderGutter final : public QWidget {
  Q_OBJECT

 public:
  explicit TrackHeaderGutter(Container& container, QWidget* parent = nullptr);

  // Keeps a lane's tile (and any rename under way) when lanes are reordered or renamed.
  void setBands(const TrackBands& bands);
  void setCollapsed(bool collapsed);
  // How far the lanes are scrolled up, so the names stay beside their lanes.
  void setLaneScroll(double offset);

  TrackHeaderTile* tileFor(const QString& laneId) const { return tiles_.value(laneId); }
  AddTrackButton* addButton() const { return add_; }

 signals:
  void deleteRefused();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void place();

  Container& container_;
  TrackBands bands_;
  bool collapsed_ = true;
  double laneScroll_ = 0;
  QHash<QString, TrackHeaderTile*> tiles_;
  AddTrackButton* add_;
};

}  // namespace nolvex
