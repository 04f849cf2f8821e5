#pragma once
// Keeps the live queries of the last few visited time ranges open: coming back to one finds it
// filled, while older ranges are let go so panning does not leave a query behind per chunk.

#include <deque>
#include <functional>
#include <utility>
#include <vector>

#include "core/cells/Subscription.h"
#include "models/timeline/BlockRangeKey.h"

namespace nolvex {

class RecentRanges {
 public:
  // hold opens (or keeps) the live query of a range for as long as the subscription lives.
  using Hold = std::function<Subscription(const BlockRangeKey&)>;

  static constexpr int kDefaultCapacity = 6;

  explicit RecentRanges(Hold hold, int capacity = kDefaultCapacity);

  // Marks the range as the most recent one; the least recent beyond the capacity is let go.
  void use(const BlockRangeKey& key);
  // The held ranges, most recent first.
  std::vector<BlockRangeKey> keys() const;

 private:
  Hold hold_;
  int capacity_;
  std::deque<std::pair<BlockRangeKey, Subscription>> held_;
};

}  // namespace nolvex
