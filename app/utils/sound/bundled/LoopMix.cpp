/*
 * Sizes the three layers of a loop and folds them into one closed buffer, in which the last sample
 * runs on into the first.
 */
#include "utils/sound/bundled/LoopMix.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "utils/sound/SoundFormat.h"

namespace nolvex {
namespace {

std::size_t loopMixSamples(double seconds) {
  const double samples = std::round(seconds * kSoundSampleRate);
  return std::isfinite(samples) && samples > 0.0 ? static_cast<std::size_t>(samples) : 0;
}

}  // namespace

// The tail is capped at the loop's length, so folding never writes past the loop.
LoopMix::LoopMix(double seconds, double tailSeconds)
    : seconds_(seconds),
      loop_(loopMixSamples(seconds)),
      tail_(std::min(loopMixSamples(tailSeconds), loop_)),
      bed_(loop_ + tail_, 0.0F),
      events_(loop_ + tail_, 0.0F),
      periodic_(loop_, 0.0F) {}

std::vector<float> LoopMix::close() const {
  std::vector<float> loop(loop_);
  for (std::size_t i = 0; i < loop_; ++i) {
    loop[i] = static_cast<float>(static_cast<double>(bed_[i]) + events_[i] + periodic_[i]);
  }
  for (std::size_t k = 0; k < tail_; ++k) {
    const double angle =
        (static_cast<double>(k) / static_cast<double>(tail_)) * std::numbers::pi / 2.0;
    // At k = 0 the weights are 0 and 1, so the loop opens with `bed_[loop_]`, the sample that
    // followed its last one.
    const double bed = bed_[k] * std::sin(angle) + bed_[loop_ + k] * std::cos(angle);
    loop[k] = static_cast<float>(bed + events_[k] + events_[loop_ + k] + periodic_[k]);
  }
  return loop;
}

}  // namespace nolvex
