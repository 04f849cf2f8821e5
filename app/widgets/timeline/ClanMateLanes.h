#pragma once
// The other members' lanes of an open shared space, below the user's own on the timeline; no
// space at all while there are none.

#include <QList>
#include <QWidget>

#include "models/social/SharedSpaceRecords.h"
#include "models/timeline/TimelineViewport.h"

namespace nolvex {

class Container;

class ClanMateLanes final : public QWidget {
 public:
  ClanMateLanes(Container& container, const TimelineViewport& viewport, double laneAreaWidth,
                double laneHeight, QWidget* parent = nullptr);

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void showLanes(const QList<ClanLane>& lanes);

  Container& container_;
  TimelineViewport viewport_;
  double laneAreaWidth_;
  double laneHeight_;
  QList<ClanLane> lanes_;
};

}  // namespace nolvex
