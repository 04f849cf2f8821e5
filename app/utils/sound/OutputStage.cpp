#include "utils/sound/OutputStage.h"

#include <QtEndian>
#include <cmath>
#include <numbers>

#include "utils/sound/SoundFormat.h"
#include "utils/sound/WavWriter.h"

namespace nolvex {

OutputStage::OutputStage(double cutoffHz)
    : coefficient_(1.0 - std::exp(-2.0 * std::numbers::pi * cutoffHz / kSoundSampleRate)) {}

double OutputStage::softClip(double x) {
  if (x > 1.0) return 1.0;
  if (x < -1.0) return -1.0;
  return x - x * x * x / 3.0;
}

qint16 OutputStage::next(double x) {
  const double clipped = softClip(x);
  pole1_ += (clipped - pole1_) * coefficient_;
  pole2_ += (pole1_ - pole2_) * coefficient_;
  // fmin and fmax rather than a clamp: they answer a bound for a value that is not a number,
  // so the conversion below is always defined.
  const double scaled = std::fmax(std::fmin(pole2_ * 32767.0, 32767.0), -32768.0);
  return static_cast<qint16>(std::trunc(scaled));
}

QByteArray OutputStage::wavOf(std::span<const float> mix) {
  QByteArray bytes = wavWithRoomFor(mix.size());
  char* out = wavSamplesOf(bytes);
  for (const float x : mix) {
    qToLittleEndian(next(x), out);
    out += 2;
  }
  return bytes;
}

void OutputStage::settle(std::span<const float> mix) {
  for (const float x : mix) next(x);
}

}  // namespace nolvex
