#include "mcp/McpSettingsStore.h"

#include "data/AppDatabase.h"

namespace nolvex {

Result<McpStoredSettings> MemoryMcpSettingsStore::read() const {
  return Result<McpStoredSettings>::success(stored_);
}

Status MemoryMcpSettingsStore::write(const McpSettingsChange& change) {
  if (change.enabled) stored_.enabled = *change.enabled;
  if (change.token) stored_.token = change.token;
  return Status::success();
}

Result<McpStoredSettings> AppStatsMcpSettingsStore::read() const {
  auto row = db_->getAppStats();
  if (!row) return Result<McpStoredSettings>::failure(row.error());
  return Result<McpStoredSettings>::success(
      McpStoredSettings{row.value() && (*row)->mcpEnabled, token_});
}

Status AppStatsMcpSettingsStore::write(const McpSettingsChange& change) {
  if (change.enabled) {
    AppStatsCompanion columns;
    columns.id = QString::fromLatin1(kAppStatsId);
    columns.mcpEnabled = *change.enabled;
    if (Status saved = db_->upsertAppStats(columns); !saved) return saved;
  }
  if (change.token) token_ = change.token;
  return Status::success();
}

}  // namespace nolvex
