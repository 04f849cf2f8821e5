#include "mcp/TarpinTools.h"

namespace nolvex {

std::vector<McpTool> buildTarpinTools() {
  std::vector<McpTool> tools;
  return tools;
}

}  // namespace nolvex
