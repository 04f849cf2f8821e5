#pragma once
// One bunny's animation over time: the animation playing, when it began, the latest tick, and
// the animation to fall back to when a one-shot ends.

#include <QString>
#include <chrono>
#include <memory>
#include <utility>

#include "models/companion/CompanionAtlas.h"

namespace nolvex {

class CompanionLife {
 public:
  // Plays `animation`, or "idle" when the atlas lacks it.
  CompanionLife(const QString& animation, std::shared_ptr<const CompanionAtlas> atlas);

  // Takes the clock's time; a finished one-shot gives way to the fall-back animation.
  void tick(std::chrono::microseconds now);
  // Starts `name` from the latest tick, unless it already plays or the atlas lacks it.
  void play(const QString& name, const QString& returnTo = QStringLiteral("idle"));

  const CompanionSequence& sequence() const;
  const CompanionFrame& frame() const;
  // Horizontal and vertical scale: 8 % wide and low at an animation's start, settling in 160 ms.
  std::pair<double, double> squash() const;

  const QString& animation() const { return animation_; }
  const QString& returnTo() const { return returnTo_; }
  std::chrono::microseconds start() const { return start_; }
  std::chrono::microseconds now() const { return now_; }
  const CompanionAtlas& atlas() const { return *atlas_; }

 private:
  std::shared_ptr<const CompanionAtlas> atlas_;
  QString animation_;
  QString returnTo_ = QStringLiteral("idle");
  std::chrono::microseconds start_{0};
  std::chrono::microseconds now_{0};
};

}  // namespace nolvex
