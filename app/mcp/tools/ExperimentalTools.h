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

// Refuses a decoded pack past the bounds of a received pack, before anything is written.
void _requireLayablePack(const ChallengePack& pack);

}  // namespace ExperimentalTools
}  // namespace nolvex
