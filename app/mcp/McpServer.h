#pragma once
// The protocol side of the tool server: turns one decoded message into its reply.

#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "mcp/JsonRpc.h"
#include "mcp/McpTool.h"

namespace nolvex {

class McpServer {
 public:
  explicit McpServer(std::vector<McpTool> tools);

  // The reply to one decoded message, or nothing for a notification. Never throws: every
  // failure becomes a JSON-RPC error reply.
  std::optional<Json> handle(const Json& message) const;
  // As handle, but a call of a tool that waits hands its reply to the sink when the tool is done;
  // every other message is answered before this returns. The sink is called exactly once.
  using ReplySink = std::function<void(const std::optional<Json>& reply)>;
  void handle(const Json& message, ReplySink sink) const;

  const std::vector<McpTool>& tools() const { return tools_; }

 private:
  Json dispatch(const RpcRequest& request) const;
  Json initialize(const Json& params) const;
  Json listTools() const;
  Json callTool(const Json& params) const;
  const McpTool* toolNamed(const QString& name) const;
  // The tool a tools/call message names when that tool waits; nothing for any other message.
  const McpTool* waitingToolOf(const RpcRequest& request) const;

  const std::vector<McpTool> tools_;
};

}  // namespace nolvex
