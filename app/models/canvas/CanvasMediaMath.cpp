/*
 * Turns an item's id into a repeatable waveform and turns playback times into fractions, pixel
 * positions and labels. The seed from waveformSeed feeds waveformHeights, whose list goes to
 * waveformBars along with the area, the playback fraction and the animation phase. The fraction
 * from progress is on the 0 to 1 scale that waveformBars and knobLeft work with. The functions
 * share no state, so the same arguments give the same result.
 */
#include "models/canvas/CanvasMediaMath.h"

#include <QByteArray>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace nolvex::CanvasMediaMath {

quint32 waveformSeed(const QString& id) {
  quint32 hash = 2166136261u;
  for (const char byte : id.toUtf8()) {
    // The cast keeps a byte above 127 from being sign-extended where char is signed, which would
    // change the hash between platforms.
    hash ^= static_cast<quint8>(byte);
    hash *= 16777619u;
  }
  return hash;
}

QList<double> waveformHeights(quint32 seed) {
  quint64 state = seed;
  QList<double> heights;
  heights.reserve(kWaveformBars);
  for (int i = 0; i < kWaveformBars; ++i) {
    state += 0x9E3779B97F4A7C15ull;
    quint64 z = state;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    const double uniform = static_cast<double>(z >> 11) * 0x1.0p-53;
    heights.append(0.25 + 0.75 * uniform);
  }
  return heights;
}

QList<WaveformBar> waveformBars(const QList<double>& heights, double width, double height,
                                double progress, bool playing, double phase) {
  QList<WaveformBar> bars;
  if (width <= 0 || height <= 0) return bars;
  const double barWidth = width / (kWaveformBars * kWaveformSlot);
  for (int i = 0; i < heights.size(); ++i) {
    const double x = i * kWaveformSlot * barWidth;
    double h = heights[i] * height;
    if (playing) {
      // Neighbouring bars are 0.09 of a cycle apart, so the swell travels along the row as phase
      // changes.
      const double wave = std::fmod(i * 0.09 + phase, 1.0);
      h *= 0.75 + 0.25 * (0.5 + 0.5 * std::sin(2 * std::numbers::pi * wave));
    }
    // The lower bound is min(3, height) because std::clamp needs low <= high: in an area 2 high,
    // the bars are 2 high.
    h = std::clamp(h, std::min(3.0, height), height);
    // A bar counts as played once progress reaches its left edge, so at progress 0 the first bar
    // is already played.
    bars.append(WaveformBar{QRectF(x, (height - h) / 2, barWidth, h), x / width <= progress});
  }
  return bars;
}

double progress(qint64 positionMs, qint64 lengthMs) {
  if (lengthMs < 1) return 0;
  return std::clamp(static_cast<double>(positionMs) / static_cast<double>(lengthMs), 0.0, 1.0);
}

bool hasLoop(std::optional<qint64> startMs, std::optional<qint64> endMs) {
  return startMs && endMs && *endMs > *startMs;
}

// Negative times read as zero. For example 3725000 ms is 3725 s, which splits into 1, 2 and 5 and
// gives "1:02:05".
QString formatTime(qint64 ms) {
  const qint64 seconds = std::max<qint64>(0, ms) / 1000;
  const qint64 hours = seconds / 3600;
  const qint64 minutes = (seconds % 3600) / 60;
  const qint64 rest = seconds % 60;
  const auto two = [](qint64 value) { return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0')); };
  if (hours > 0) return QStringLiteral("%1:%2:%3").arg(hours).arg(two(minutes), two(rest));
  return QStringLiteral("%1:%2").arg(two(minutes), two(rest));
}

QString timeLabel(qint64 positionMs, qint64 lengthMs) {
  return formatTime(positionMs) + QStringLiteral(" / ") + formatTime(lengthMs);
}

std::optional<std::pair<double, double>> loopBand(double width, qint64 lengthMs,
                                                  std::optional<qint64> startMs,
                                                  std::optional<qint64> endMs) {
  // hasLoop also guarantees that both ends are set, which the dereferences below rely on.
  if (lengthMs <= 0 || !hasLoop(startMs, endMs)) return std::nullopt;
  const double length = static_cast<double>(lengthMs);
  const double start = std::clamp(static_cast<double>(*startMs) / length, 0.0, 1.0);
  const double span = std::clamp(static_cast<double>(*endMs - *startMs) / length, 0.0, 1.0);
  return std::pair{width * start, width * span};
}

double knobLeft(double width, double progress, double knobSize) {
  // Centres the knob on the progress point, then keeps it inside: with width 100 and a knob of 10,
  // progress 0.5 gives 45 and progress 1 gives 90 rather than 95. A track narrower than the knob
  // gives 0.
  return std::clamp(progress * width - knobSize / 2, 0.0, std::max(0.0, width - knobSize));
}

}  // namespace nolvex::CanvasMediaMath
