#include "mcp/ReadOnlyGuard.h"

#include "data/AppDatabase.h"
#include "mcp/McpToolHints.h"
#include "mcp/RpcInvalidParams.h"

namespace nolvex {

std::vector<McpTool> guardChanges(std::vector<McpTool> tools,
                                  std::shared_ptr<const AppDatabase> database) {
  for (McpTool& tool : tools) {
    if (McpToolHints::readOnly(tool.name)) continue;
    tool.handler = [database, handler = std::move(tool.handler)](const Json& args) {
      if (database->isReadOnly()) throw RpcInvalidParams(AppDatabase::newerVersionMessage());
      return handler(args);
    };
  }
  return tools;
}

}  // namespace nolvex
