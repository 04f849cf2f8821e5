/*
 * Tracks which animation plays and when it began, and derives the frame and the squash from the
 * time since then. play takes its start from the last tick, so tick must run first for a new
 * animation to begin at the current time.
 */
#include "models/companion/CompanionLife.h"

namespace nolvex {
namespace {

constexpr double kSquashStart = 0.08;
constexpr double kSquashSettleMicros = 160'000.0;

}  // namespace

// The name check reads the member atlas_, since the parameter has been moved from; this works
// because atlas_ is declared before animation_. The atlas must not be null.
CompanionLife::CompanionLife(const QString& animation, std::shared_ptr<const CompanionAtlas> atlas)
    : atlas_(std::move(atlas)),
      animation_(atlas_->sequence(animation) ? animation : QStringLiteral("idle")) {}

void CompanionLife::tick(std::chrono::microseconds now) {
  now_ = now;
  const CompanionSequence* current = atlas_->sequence(animation_);
  if (current && current->isComplete(now_ - start_)) play(returnTo_);
}

void CompanionLife::play(const QString& name, const QString& returnTo) {
  // Asking for the animation already playing neither restarts it nor changes its fall-back.
  if (name == animation_ || !atlas_->sequence(name)) return;
  animation_ = name;
  start_ = now_;
  returnTo_ = returnTo;
}

const CompanionSequence& CompanionLife::sequence() const {
  const CompanionSequence* current = atlas_->sequence(animation_);
  return current ? *current : atlas_->idle();
}

const CompanionFrame& CompanionLife::frame() const {
  return sequence().frameAt(now_ - start_);
}

std::pair<double, double> CompanionLife::squash() const {
  const auto micros = static_cast<double>((now_ - start_).count());
  if (micros < 1) return {1 + kSquashStart, 1 - kSquashStart};
  const double t = micros / kSquashSettleMicros;
  if (t >= 1) return {1.0, 1.0};
  // The cube makes the squash fade fast at first and then gently: at 80 ms, t is 0.5 and k is 0.08
  // × 0.125 = 0.01, giving scales of 1.01 and 0.99.
  const double k = kSquashStart * (1 - t) * (1 - t) * (1 - t);
  return {1 + k, 1 - k};
}

}  // namespace nolvex
