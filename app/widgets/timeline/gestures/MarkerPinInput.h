#pragma once
// The pointer on the ruler strip's markers: feeds presses, moves and releases to the markers
// layer's rules, times their long press and carries out what they answer in the planner's cells
// and repository.

#include <QPointF>
#include <QString>
#include <QTimer>
#include <functional>
#include <optional>
#include <vector>

#include "models/timeline/MarkerPinGestures.h"

namespace nolvex {

class Container;
struct CanvasLayout;

class MarkerPinInput {
 public:
  // changed runs after anything that alters what the strip shows.
  MarkerPinInput(Container& container, std::function<void()> changed);

  // The ruler strip in canvas coordinates; empty before the first layout.
  static QRectF stripOf(const CanvasLayout& layout);
  // Takes a press on the strip (canvas coordinates) over the pins as last drawn; false elsewhere.
  bool press(const CanvasLayout& layout, const std::vector<MarkerPin>& pins, QPointF canvas,
             double slop);
  bool pressed() const { return rules_.pressed(); }
  void move(QPointF canvas);
  void release();
  void cancel();
  std::optional<QString> draggedId() const { return rules_.draggedId(); }

 private:
  void carryOut(const MarkerPinAction& action);

  Container& container_;
  std::function<void()> changed_;
  MarkerPinGestures rules_;
  QPointF stripOrigin_;
  QTimer longPress_;
};

}  // namespace nolvex
