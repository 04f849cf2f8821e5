#include "mcp/McpTool.h"

#include "mcp/McpToolHints.h"

namespace nolvex {

Json McpTool::toJson() const {
  Json out = Json::object();
  out["name"] = toUtf8(name);
  out["title"] = toUtf8(McpToolHints::titleOf(name));
  out["description"] = toUtf8(description);
  out["inputSchema"] = inputSchema;
  out["annotations"] = McpToolHints::of(name);
  return out;
}

}  // namespace nolvex
