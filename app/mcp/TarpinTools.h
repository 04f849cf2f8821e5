#pragma once
// The registry of the tool server: every tool "tools/list" shows, in its fixed order.

#include <vector>

#include "mcp/McpTool.h"

namespace nolvex {

// A fresh list on every call; the controller builds one each time it starts the server.
std::vector<McpTool> buildTarpinTools();

}  // namespace nolvex
