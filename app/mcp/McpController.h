#pragma once
// Owns the tool server for the application: switches it on and off, keeps its token and the
// endpoint file, and publishes its status.

#include <functional>
#include <memory>
#include <vector>

#include "core/Clock.h"
#include "mcp/McpEndpointFile.h"
#include "mcp/McpHttpServer.h"
#include "mcp/McpSettingsStore.h"
#include "mcp/McpTool.h"
#include "state/settings/LocalToolServer.h"

namespace nolvex {

class McpController : public LocalToolServer {
 public:
  using ToolsBuilder = std::function<std::vector<McpTool>()>;

  McpController(std::shared_ptr<McpSettingsStore> store, McpEndpointFile endpointFile,
                std::shared_ptr<const Clock> clock, ToolsBuilder buildTools);
  // Stops the server; the stored switch and the endpoint file stay for the next start.
  ~McpController() override;

  // Starts the server when the stored switch is on.
  Status restore();
  // Starts the server with the stored token (a new one the first time), stores the switch on
  // and writes the endpoint file. Either all of that happens or the server is left stopped.
  // While the store is still reading the token an earlier run kept, the start waits for it (a
  // failure then is printed) and this answers at once.
  Status enable() override;
  // Stops the server, removes the endpoint file and stores the switch off; the token stays.
  Status disable() override;
  // Stores a new token; a running server is restarted with it, so the old one stops working.
  Status regenerateToken() override;
  // At the end of the run: stops the server. The endpoint file and the stored switch stay, so the
  // next start serves again with the same key and, when it is free, the same address.
  void stopForQuit();
  // Connections open on the running server now; 0 while stopped.
  qsizetype openConnections() const;

 private:
  // Stops and forgets the server; the status shows it stopped.
  void stopServer();

  std::shared_ptr<McpSettingsStore> store_;
  McpEndpointFile endpointFile_;
  std::shared_ptr<const Clock> clock_;
  ToolsBuilder buildTools_;
  std::unique_ptr<McpHttpServer> server_;
  // A start waits for the stored token; switching off meanwhile calls it off.
  bool startWaiting_ = false;
  // Callbacks of the store check this is still alive.
  std::shared_ptr<int> life_ = std::make_shared<int>();
};

// 32 bytes from the secure random source as 64 lower-case hex digits.
QString newMcpToken();

}  // namespace nolvex
