#pragma once
// The names of the other members' lanes of an open shared space, in the lane-name gutter; no
// space at all while there are none.

#include <QList>
#include <QWidget>

#include "models/social/SharedSpaceRecords.h"

namespace nolvex {

class Container;

class ClanMateNames final : public QWidget {
 public:
  ClanMateNames(Container& container, double laneHeight, QWidget* parent = nullptr);

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void showLanes(const QList<ClanLane>& lanes);

  Container& container_;
  double laneHeight_;
  QList<ClanLane> lanes_;
};

}  // namespace nolvex
