/*
 * Holds ranges with their subscriptions in a deque, newest in front, and lets go of a range by
 * removing its entry.
 */
#include "state/timeline/RecentRanges.h"

#include <algorithm>

namespace nolvex {

RecentRanges::RecentRanges(Hold hold, int capacity)
    : hold_(std::move(hold)), capacity_(std::max(capacity, 1)) {}

void RecentRanges::use(const BlockRangeKey& key) {
  const auto found = std::find_if(held_.begin(), held_.end(),
                                  [&](const auto& entry) { return entry.first == key; });
  // In an empty deque begin equals end, so the second test keeps a missing key from passing as the
  // front entry.
  if (found == held_.begin() && found != held_.end()) return;
  if (found != held_.end()) {
    // The subscription moves along with its key, so the query is not opened a second time.
    auto entry = std::move(*found);
    held_.erase(found);
    held_.push_front(std::move(entry));
    return;
  }
  held_.emplace_front(key, hold_(key));
  while (static_cast<int>(held_.size()) > capacity_) held_.pop_back();
}

std::vector<BlockRangeKey> RecentRanges::keys() const {
  std::vector<BlockRangeKey> keys;
  for (const auto& entry : held_) keys.push_back(entry.first);
  return keys;
}

}  // namespace nolvex
