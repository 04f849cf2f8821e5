/*
 * Reads 16-bit samples and header fields back out of WAV bytes, so tests can check rendered audio
 * by index; the two float helpers do the same kind of check on a mix before it becomes bytes.
 */
#pragma once
// Test helpers: the samples and header fields of a WAV file the synthesis wrote.

#include <QByteArray>
#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <span>
#include <vector>

namespace nolvex::testing {

inline constexpr qsizetype kWavHeaderSize = 44;

inline qsizetype wavSampleCount(const QByteArray& wav) {
  return (wav.size() - kWavHeaderSize) / 2;
}

// The index must lie in 0 … wavSampleCount − 1, as nothing here checks it.
inline qint16 wavSample(const QByteArray& wav, qsizetype index) {
  return qFromLittleEndian<qint16>(wav.constData() + kWavHeaderSize + 2 * index);
}

inline quint32 wavUint32At(const QByteArray& wav, qsizetype offset) {
  return qFromLittleEndian<quint32>(wav.constData() + offset);
}

inline bool wavIsSilent(const QByteArray& wav) {
  for (qsizetype i = 0; i < wavSampleCount(wav); ++i) {
    if (wavSample(wav, i) != 0) return false;
  }
  return true;
}

// An empty mix gives 0.
inline double largestMagnitude(std::span<const float> mix) {
  double largest = 0.0;
  for (const float x : mix) largest = std::max(largest, std::abs(static_cast<double>(x)));
  return largest;
}

// Exact comparison: the faintest non-zero sample fails it.
inline bool allZero(std::span<const float> mix) {
  return std::all_of(mix.begin(), mix.end(), [](float x) { return x == 0.0F; });
}

}  // namespace nolvex::testing
