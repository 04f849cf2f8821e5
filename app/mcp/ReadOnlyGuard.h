#pragma once
// Keeps the tools that change the planner from running while its file is only read.

#include <memory>
#include <vector>

#include "mcp/McpTool.h"

namespace nolvex {

class AppDatabase;

// The same tools; while the database is read-only (a file from a newer version), each tool that
// changes something refuses at once with the database's sentence, before it reads an argument.
std::vector<McpTool> guardChanges(std::vector<McpTool> tools,
                                  std::shared_ptr<const AppDatabase> database);

}  // namespace nolvex
