#pragma once
// The last step of every synthesised sound: soft clip, two low-pass poles, 16-bit samples.

#include <QByteArray>
#include <QtGlobal>
#include <span>

namespace nolvex {

// Turns a floating-point mix into signed 16-bit samples. The filter state carries over from one
// call to the next, so a loop can be passed through twice and keep only the second pass, which
// then has no start-up transient at the loop point.
class OutputStage {
 public:
  // Both poles share the coefficient 1 − e^(−2π × cutoff / rate); the filter starts from rest.
  explicit OutputStage(double cutoffHz);

  // x − x³ / 3 within [−1, 1]; beyond it exactly ±1 (the curve itself ends at ±2/3).
  static double softClip(double x);

  // One sample through the clip and both poles: y₂ × 32767, clamped and truncated toward zero.
  qint16 next(double x);
  // Every sample of `mix` through the stage, as a WAV file written straight into its bytes.
  QByteArray wavOf(std::span<const float> mix);
  // Every sample of `mix` through the filter, keeping only the state it leaves.
  void settle(std::span<const float> mix);

 private:
  double coefficient_;
  double pole1_ = 0.0;
  double pole2_ = 0.0;
};

}  // namespace nolvex
