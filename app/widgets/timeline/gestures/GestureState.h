#pragma once
// The canvas fields the timeline's gestures write and its painters draw from: a task drag or cut
// in progress, the task being drawn, the marquee, the snap guide and the lanes' scroll.

#include <QPointF>
#include <QSet>
#include <QString>
#include <optional>

#include "models/timeline/BlockDragPreview.h"
#include "models/timeline/Instant.h"
#include "widgets/timeline/gestures/GestureEvents.h"

namespace nolvex {

struct BlockDrag {
  QString blockId;
  BlockDragMode mode = BlockDragMode::move;
  Instant originStart;
  Instant originEnd;
  QPointF origin;  // global press point
  Instant previewStart;
  Instant previewEnd;
  std::optional<QSet<QString>> groupIds;   // selected tasks moving along (move only)
  std::optional<QSet<QString>> rippleIds;  // later tasks of the lane (move with Shift)
  QString originLaneId;
  double originCentreY = 0;
  std::optional<QString> targetLaneId;

  BlockDragPreview preview() const;
};

struct CutDrag {
  QString blockId;
  Instant originTime;
  Instant currentTime;
  double originX = 0;  // global x of the press
};

struct CreationBox {
  Instant anchor;
  Instant current;
  bool anchorSnapped = false;  // that end came from a magnet
  bool endSnapped = false;
  QString laneId = QStringLiteral("default");
};

struct Marquee {
  QPointF start;  // lane content coordinates
  QPointF current;
  bool additive = false;
};

struct GestureState {
  PointerKind pointerKind = PointerKind::mouse;
  std::optional<QPointF> pointerDownAt;
  std::optional<BlockDrag> drag;
  std::optional<CutDrag> cut;
  std::optional<CreationBox> creation;
  std::optional<Marquee> marquee;
  std::optional<Instant> snapGuideTime;
  double laneScroll = 0;
  double laneScrollMax = 0;

  void scrollLanesBy(double dy);  // moves the lanes with a finger that moved dy
};

}  // namespace nolvex
