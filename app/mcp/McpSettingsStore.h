#pragma once
// Where the tool server's switch and bearer token are kept between runs.

#include <QString>
#include <memory>
#include <optional>

#include "core/Result.h"

namespace nolvex {

class TaskRepository;

struct McpStoredSettings {
  bool enabled = false;
  // Absent until the first token is made.
  std::optional<QString> token;
};

// The fields to store; absent ones keep their stored value.
struct McpSettingsChange {
  std::optional<bool> enabled;
  std::optional<QString> token;
};

class McpSettingsStore {
 public:
  virtual ~McpSettingsStore() = default;
  virtual Result<McpStoredSettings> read() const = 0;
  virtual Status write(const McpSettingsChange& change) = 0;
};

// Kept in memory for the life of the process.
class MemoryMcpSettingsStore final : public McpSettingsStore {
 public:
  explicit MemoryMcpSettingsStore(McpStoredSettings initial = {}) : stored_(std::move(initial)) {}
  Result<McpStoredSettings> read() const override;
  Status write(const McpSettingsChange& change) override;

 private:
  McpStoredSettings stored_;
};

// The switch in the app-wide settings row (through the repository's settings store, the row's one
// writer), so that the server comes back on at the next start.
// The token is never written to the database (another local user may be able to read that
// file): it stays in memory and in the owner-only endpoint file while the server runs, and a
// new one is made after a restart.
class AppStatsMcpSettingsStore final : public McpSettingsStore {
 public:
  explicit AppStatsMcpSettingsStore(std::shared_ptr<TaskRepository> repository)
      : repository_(std::move(repository)) {}
  Result<McpStoredSettings> read() const override;
  Status write(const McpSettingsChange& change) override;

 private:
  std::shared_ptr<TaskRepository> repository_;
  std::optional<QString> token_;
};

}  // namespace nolvex
