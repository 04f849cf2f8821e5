#pragma once
// A number of a widget's look that eases to a new target on the shared frame ticker, repainting
// its widget each frame; with motion off it stands at its target at once.

#include <functional>
#include <memory>

#include "core/motion/FrameTicker.h"
#include "core/motion/Tween.h"

class QWidget;

namespace nolvex {

class Container;

class EasedValue {
 public:
  EasedValue(Container& container, QWidget* owner, double initial, FrameTime span);

  // Eases towards target; a target it already heads for changes nothing.
  void setTarget(double target);
  double value() const;
  double target() const { return tween_.target(); }
  // Called after each change of the value (each frame of a run, and a jump with motion off),
  // besides the owner's repaint.
  void onChange(std::function<void()> changed) { changed_ = std::move(changed); }

 private:
  void frame();

  Container& container_;
  QWidget* owner_;
  std::shared_ptr<FrameTicker> ticker_;
  Tween tween_;
  FrameTime span_;
  FrameSubscription frames_;
  std::function<void()> changed_;
};

}  // namespace nolvex
