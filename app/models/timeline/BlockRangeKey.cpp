/*
 * Rounds the view start down to a chunk sized by the zoom, so nearby views give an equal key.
 */
#include "models/timeline/BlockRangeKey.h"

#include <algorithm>
#include <cmath>

namespace nolvex {
namespace {

constexpr double kMinuteMs = 60000;
constexpr int kMaxPower = 30;

// Plain division rounds toward zero; before the epoch, -1 ms must fall in chunk -1, not 0.
qint64 floorDiv(qint64 a, qint64 b) {
  const qint64 q = a / b;
  return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

}  // namespace

int blockRangeChunkPower(const TimelineViewport& viewport) {
  const double spanMs = viewport.viewportWidth / viewport.pixelsPerSecond * 1000.0;
  const double s = std::max(spanMs, kMinuteMs);
  // Base-2 logarithm rounded up: a 90-minute span gives 7, a chunk of 128 minutes.
  const double k = std::ceil(std::log(s / kMinuteMs) / 0.6931471805599453);
  return static_cast<int>(std::clamp(k, 0.0, static_cast<double>(kMaxPower)));
}

BlockRangeKey blockRangeKeyFor(const TimelineViewport& viewport) {
  const qint64 chunk = qint64{60000} << blockRangeChunkPower(viewport);
  const qint64 d = floorDiv(floorMillisOf(viewport.viewStart), chunk);
  return {chunk * (d - 1), chunk * (d + 2)};
}

QString BlockRangeKey::toCellKey() const {
  return QStringLiteral("%1..%2").arg(bucketStartMs).arg(bucketEndMs);
}

}  // namespace nolvex
