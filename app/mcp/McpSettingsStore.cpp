#include "mcp/McpSettingsStore.h"

namespace nolvex {

Result<McpStoredSettings> MemoryMcpSettingsStore::read() const {
  return Result<McpStoredSettings>::success(stored_);
}

Status MemoryMcpSettingsStore::write(const McpSettingsChange& change) {
  if (change.enabled) stored_.enabled = *change.enabled;
  if (change.token) stored_.token = change.token;
  return Status::success();
}

}  // namespace nolvex
