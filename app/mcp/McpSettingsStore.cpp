/*
 * Two stores for the tool server's switch and token: one holds both in a member, the other joins
 * the switch from the settings row with the token from the key keeper. In both, a write changes
 * just the fields that are set.
 */
#include "mcp/McpSettingsStore.h"

#include "mcp/McpKeyKeeper.h"
#include "state/repository/SettingsStore.h"
#include "state/repository/TaskRepository.h"

namespace nolvex {

Result<McpStoredSettings> MemoryMcpSettingsStore::read() const {
  return Result<McpStoredSettings>::success(stored_);
}

Status MemoryMcpSettingsStore::write(const McpSettingsChange& change) {
  if (change.enabled) stored_.enabled = *change.enabled;
  if (change.token) stored_.token = change.token;
  return Status::success();
}

Result<McpStoredSettings> KeptMcpSettingsStore::read() const {
  auto row = repository_->settings().appStats();
  if (!row) return Result<McpStoredSettings>::failure(row.error());
  // With no row yet, the switch reads as off.
  return Result<McpStoredSettings>::success(
      McpStoredSettings{row.value() && (*row)->mcpEnabled, key_->key()});
}

Status KeptMcpSettingsStore::write(const McpSettingsChange& change) {
  if (change.enabled) {
    // The switch goes first: if saving it fails, the token is left alone.
    if (Status saved = repository_->settings().setMcpEnabled(*change.enabled); !saved) return saved;
  }
  if (change.token) key_->keep(*change.token);
  return Status::success();
}

bool KeptMcpSettingsStore::loaded() const {
  return key_->loaded();
}

void KeptMcpSettingsStore::afterLoad(std::function<void()> next) {
  key_->afterLoad(std::move(next));
}

}  // namespace nolvex
