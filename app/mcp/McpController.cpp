/*
 * Runs the tool server through its whole life, with server_ non-null exactly while one is held.
 * enable() reads the stored settings, starts a server, then saves the switch and writes the
 * endpoint file; disable() undoes this, and a new token goes through both. Each path that stops a
 * held server, apart from the destructor, goes through stopServer(), which also resets the
 * published status.
 */
#include "mcp/McpController.h"

#include "core/Diagnostics.h"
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
  if (!store_->loaded()) {
    if (startWaiting_) return Status::success();
    startWaiting_ = true;
    store_->afterLoad([this, alive = std::weak_ptr<int>(life_)] {
      // The store may outlive the controller, so life is checked before any member is touched. The
      // flag is cleared here too, so a start called off by disable() does not happen.
      if (!alive.lock() || !std::exchange(startWaiting_, false)) return;
      if (const Status started = enable(); !started)
        printDiagnostic(QStringLiteral("could not start the tool server"), started.error());
    });
    return Status::success();
  }
  const Result<McpStoredSettings> stored = store_->read();
  if (!stored) return Status::failure(stored.error());
  // An empty stored token counts as none.
  const bool madeNow = !stored->token || stored->token->isEmpty();
  const QString token = madeNow ? newMcpToken() : *stored->token;

  auto server =
      std::make_unique<McpHttpServer>(std::make_shared<const McpServer>(buildTools_()), token);
  // Nothing has been stored yet, so a failed start leaves the settings and the endpoint file as
  // they were.
  if (const Status started = server->start(); !started) return started;
  const QString url = *server->url();
  // Held before saving, so that stopServer() can take it down if a write fails.
  server_ = std::move(server);

  // A switch already stored on is not written again, so a planner whose file is only read can
  // still serve the tools that read.
  Status saved = store_->write(
      {.enabled = stored->enabled ? std::nullopt : std::optional<bool>(true),
       .token = madeNow ? std::optional<QString>(token) : std::nullopt});
  if (saved) saved = endpointFile_.write(token, url, clock_->now());
  if (!saved) {
    stopServer();
    return saved;
  }
  setState(McpStatus{.running = true, .url = url, .token = token});
  return Status::success();
}

Status McpController::disable() {
  startWaiting_ = false;
  stopServer();
  const Status cleared = endpointFile_.clear();
  const Status saved = store_->write({.enabled = false, .token = std::nullopt});
  // Both steps are tried even if the first fails; the file's error is reported first.
  return cleared ? saved : cleared;
}

Status McpController::regenerateToken() {
  // Stored before the restart, because enable() reads the token back from the store.
  if (const Status saved = store_->write({.enabled = std::nullopt, .token = newMcpToken()}); !saved)
    return saved;
  if (!server_) return Status::success();
  if (const Status stopped = disable(); !stopped) return stopped;
  return enable();
}

void McpController::stopForQuit() {
  // Keeps a late load of the store from starting a server during shutdown.
  startWaiting_ = false;
  stopServer();
}

void McpController::stopServer() {
  if (server_) {
    server_->stop();
    // Deferred, as the call may come from inside one of the server's own requests.
    server_.release()->deleteLater();
  }
  // Publishes only a real change, so stopping twice notifies once.
  if (state() != kMcpStopped) setState(kMcpStopped);
}

}  // namespace nolvex
