#pragma once
// The quantised time range whose tasks the timeline watches, so small pans reuse one live query.

#include <QString>
#include <QtGlobal>
#include <functional>

#include "models/timeline/TimelineViewport.h"

namespace nolvex {

struct BlockRangeKey {
  qint64 bucketStartMs;  // milliseconds since the Unix epoch
  qint64 bucketEndMs;

  bool operator==(const BlockRangeKey&) const = default;
  // The key's text in a family of cells.
  QString toCellKey() const;
};

// Three chunks around the view start: the chunk (one minute doubled until it is at least the
// visible span, at most 2^30 minutes) holding the start, the one before and the one after.
BlockRangeKey blockRangeKeyFor(const TimelineViewport& viewport);

// The doubling count k of the chunk 60,000 × 2^k ms that blockRangeKeyFor uses.
int blockRangeChunkPower(const TimelineViewport& viewport);

}  // namespace nolvex

template <>
struct std::hash<nolvex::BlockRangeKey> {
  size_t operator()(const nolvex::BlockRangeKey& key) const noexcept {
    return std::hash<qint64>()(key.bucketStartMs) ^ (std::hash<qint64>()(key.bucketEndMs) << 1);
  }
};
