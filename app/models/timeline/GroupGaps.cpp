/*
 * Turns a task list into the free stretches between neighbouring tasks that share both group and
 * track. Tasks are split by group, each group by track, and each track's list is sorted by start
 * before neighbours are compared. The gaps keep that order, and groupGapContaining walks them in
 * it, which decides between several fitting gaps.
 */
#include "models/timeline/GroupGaps.h"

#include <algorithm>

namespace nolvex {
namespace {

// Keys in order of first appearance, each with its members in the order they came.
template <class Key, class Item, class KeyOf>
std::vector<std::pair<Key, std::vector<Item>>> groupedInOrder(const std::vector<Item>& items,
                                                              KeyOf keyOf) {
  std::vector<std::pair<Key, std::vector<Item>>> groups;
  for (const Item& item : items) {
    const Key key = keyOf(item);
    // A linear search keeps the groups in first-appearance order, which a sorted or hashed map
    // would lose.
    auto found = std::find_if(groups.begin(), groups.end(),
                              [&](const auto& group) { return group.first == key; });
    if (found == groups.end()) {
      groups.push_back({key, {item}});
    } else {
      found->second.push_back(item);
    }
  }
  return groups;
}

}  // namespace

std::vector<GroupGap> findGroupGaps(const std::vector<TaskBlock>& tasks) {
  std::vector<TaskBlock> grouped;
  for (const TaskBlock& task : tasks) {
    // Dropping ungrouped tasks here is what allows the key function below to dereference groupId.
    if (task.groupId) grouped.push_back(task);
  }
  std::vector<GroupGap> gaps;
  const auto byGroup =
      groupedInOrder<QString>(grouped, [](const TaskBlock& task) { return *task.groupId; });
  for (const auto& [groupId, members] : byGroup) {
    auto byLane =
        groupedInOrder<QString>(members, [](const TaskBlock& task) { return task.trackId; });
    for (auto& [trackId, lane] : byLane) {
      std::stable_sort(lane.begin(), lane.end(),
                       [](const TaskBlock& a, const TaskBlock& b) { return a.start < b.start; });
      for (size_t i = 1; i < lane.size(); ++i) {
        const Instant from = instantFrom(lane[i - 1].end);
        const Instant to = instantFrom(lane[i].start);
        // Touching or overlapping neighbours add nothing: an end and a next start both at 10:00
        // leave no time between.
        if (from < to) gaps.push_back({from, to, groupId, trackId});
      }
    }
  }
  return gaps;
}

std::optional<GroupGap> groupGapContaining(const std::vector<GroupGap>& gaps, Instant start,
                                           Instant end, const QString& trackId) {
  for (const GroupGap& gap : gaps) {
    if (gap.trackId == trackId && gap.from <= start && end <= gap.to) return gap;
  }
  return std::nullopt;
}

}  // namespace nolvex
