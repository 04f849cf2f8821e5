/*
 * Wraps the handlers of tools that change something, so that the database's state is asked before
 * the real handler runs.
 */
#include "mcp/ReadOnlyGuard.h"

#include "data/AppDatabase.h"
#include "mcp/RpcInvalidParams.h"

namespace nolvex {

std::vector<McpTool> guardChanges(std::vector<McpTool> tools,
                                  std::shared_ptr<const AppDatabase> database) {
  for (McpTool& tool : tools) {
    // A tool whose access was left unstated does not count as reading, so it is guarded too.
    if (tool.readsOnly()) continue;
    if (tool.handler) {
      tool.handler = [database, handler = std::move(tool.handler)](const Json& args) {
        // Asked at call time, not when wrapping, so a later change of state counts.
        if (database->isReadOnly()) throw RpcInvalidParams(AppDatabase::newerVersionMessage());
        return handler(args);
      };
    }
    if (tool.waitingHandler) {
      tool.waitingHandler = [database, handler = std::move(tool.waitingHandler)](
                                const Json& args, McpToolFinish finish) {
        if (database->isReadOnly()) throw RpcInvalidParams(AppDatabase::newerVersionMessage());
        handler(args, std::move(finish));
      };
    }
  }
  return tools;
}

}  // namespace nolvex
