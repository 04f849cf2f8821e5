#pragma once
// Moving and resizing a task by dragging its block: the hit zones, the previewed range with
// magnets and the snap unit, the target lane, and the one repository write on release.

#include <QPointF>
#include <QString>

#include "core/cells/Cells.h"
#include "widgets/timeline/gestures/GestureScene.h"
#include "widgets/timeline/gestures/GestureState.h"

namespace nolvex {

// What the companion says when a dropped task finds no room.
inline constexpr const char* kSlotFullRemark =
    "no room there. pick an open time, or add a lane from the lane names.";

class BlockDragController {
 public:
  BlockDragController(Container& container, GestureState& state)
      : container_(container), state_(state) {}

  // The zone under a local x of a block that wide, with edge zones that wide; on a block
  // narrower than two edges the left zone wins.
  static BlockDragMode modeForLocalX(double x, double width, double edge);

  void start(const GestureScene& scene, const QString& id, BlockDragMode mode, QPointF global,
             GestureModifiers modifiers);
  void update(const GestureScene& scene, QPointF global, GestureModifiers modifiers);
  void end(const GestureScene& scene);
  void cancel();

 private:
  void endResize(const BlockDrag& drag);
  void endMove(const BlockDrag& drag);
  // Reports a failed write; a refusal for want of room makes the companion say so.
  void joinGroupAround(const BlockDrag& drag, const QString& laneId);
  void sayWhenRefused(bool ok, const QString& error);

  Container& container_;
  GestureState& state_;
};

}  // namespace nolvex
