#pragma once
// The experimental tool family: the energy order of the rest of today, the time capsule of
// long-lapsed tasks, and challenge packs in and out as JSON text.

#include <memory>
#include <vector>

#include "mcp/McpTool.h"

namespace nolvex {

class TaskRepository;
struct ChallengePack;

// The seven experimental tools in their fixed order, writing through the repository.
std::vector<McpTool> buildTarpinExperimentalTools(
    const std::shared_ptr<TaskRepository>& repository);

namespace ExperimentalTools {

// The most a pasted pack may lay down: each day becomes a task, and its offset, time of day and
// length feed date sums that must not overflow.
constexpr qint64 kMaxPackDays = 1000;
constexpr qint64 kMaxPackDayOffset = 36500;
constexpr qint64 kEarliestPackAt = -1440;
constexpr qint64 kLatestPackAt = 2879;
constexpr qint64 kMaxPackDayMinutes = 525600;

// Refuses a decoded pack past any of the bounds above, before anything is written.
void _requireLayablePack(const ChallengePack& pack);

}  // namespace ExperimentalTools
}  // namespace nolvex
