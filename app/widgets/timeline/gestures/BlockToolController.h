#pragma once
// What the tools do to a task's block besides dragging it: cutting a span out, splitting it at a
// point, dropping a ping on it, and taps that select it.

#include <QPointF>
#include <QString>

#include "core/cells/Cells.h"
#include "widgets/timeline/gestures/GestureScene.h"
#include "widgets/timeline/gestures/GestureState.h"

namespace nolvex {

class BlockToolController {
 public:
  // Shorter cuts are dropped.
  static constexpr Micros kMinCut = std::chrono::seconds(60);

  BlockToolController(Container& container, GestureState& state)
      : container_(container), state_(state) {}

  // A tap released on the block, localDx from its left edge; each tool decides.
  void tap(const GestureScene& scene, const QString& id, double localDx,
           GestureModifiers modifiers);
  // Splits the task at t when t lies strictly inside it.
  void razorSplit(const GestureScene& scene, const QString& id, Instant t);

  void cutStart(const GestureScene& scene, const QString& id, double localX, QPointF global);
  void cutUpdate(QPointF global);
  void cutEnd(const GestureScene& scene);
  void cutCancel() { state_.cut.reset(); }

 private:
  Container& container_;
  GestureState& state_;
};

}  // namespace nolvex
