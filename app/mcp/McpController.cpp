#include "mcp/McpController.h"

#include "core/Ids.h"

namespace nolvex {

QString newMcpToken() {
  return secureHexToken(32);
}

McpController::McpController(std::shared_ptr<McpSettingsStore> store, McpEndpointFile endpointFile,
                             std::shared_ptr<const Clock> clock, ToolsBuilder buildTools)
    : LocalToolServer(kMcpStopped),
      store_(std::move(store)),
      endpointFile_(std::move(endpointFile)),
      clock_(std::move(clock)),
      buildTools_(std::move(buildTools)) {}

McpController::~McpController() {
  if (server_) server_->stop();
}

Status McpController::restore() {
  const Result<McpStoredSettings> stored = store_->read();
  if (!stored) return Status::failure(stored.error());
  if (!stored->enabled) return Status::success();
  return enable();
}

qsizetype McpController::openConnections() const {
  return server_ ? server_->openConnections() : 0;
}

Status McpController::enable() {
  if (server_) {
    setState(McpStatus{.running = true, .url = server_->url(), .token = state().token});
    return Status::success();
  }
  const Result<McpStoredSettings> stored = store_->read();
  if (!stored) return Status::failure(stored.error());
  const QString token = stored->token && !stored->token->isEmpty() ? *stored->token : newMcpToken();

  auto server =
      std::make_unique<McpHttpServer>(std::make_shared<const McpServer>(buildTools_()), token);
  if (const Status started = server->start(); !started) return started;
  const QString url = *server->url();
  server_ = std::move(server);

  // A switch already stored on is not written again, so a planner whose file is only read can
  // still serve the tools that read.
  Status saved = store_->write(
      {.enabled = stored->enabled ? std::nullopt : std::optional<bool>(true), .token = token});
  if (saved) saved = endpointFile_.write(token, url, clock_->now());
  if (!saved) {
    stopServer();
    return saved;
  }
  setState(McpStatus{.running = true, .url = url, .token = token});
  return Status::success();
}

Status McpController::disable() {
  stopServer();
  const Status cleared = endpointFile_.clear();
  const Status saved = store_->write({.enabled = false, .token = std::nullopt});
  return cleared ? saved : cleared;
}

Status McpController::regenerateToken() {
  if (const Status saved = store_->write({.enabled = std::nullopt, .token = newMcpToken()}); !saved)
    return saved;
  if (!server_) return Status::success();
  if (const Status stopped = disable(); !stopped) return stopped;
  return enable();
}

Status McpController::stopForQuit() {
  stopServer();
  return endpointFile_.clear();
}

void McpController::stopServer() {
  if (server_) {
    server_->stop();
    // Deferred, as the call may come from inside one of the server's own requests.
    server_.release()->deleteLater();
  }
  if (state() != kMcpStopped) setState(kMcpStopped);
}

}  // namespace nolvex
