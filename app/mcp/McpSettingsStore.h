#pragma once
// Where the tool server's switch and bearer token are kept between runs.

#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "core/Result.h"

namespace nolvex {

class McpKeyKeeper;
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
  // Whether read() knows what an earlier run stored; a store that reads it at once always does.
  virtual bool loaded() const { return true; }
  // Calls next once loaded; at once when it is.
  virtual void afterLoad(std::function<void()> next) { next(); }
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
// writer) and the token with the key keeper, read only once loaded: never in the database, which
// backups carry.
class KeptMcpSettingsStore final : public McpSettingsStore {
 public:
  KeptMcpSettingsStore(std::shared_ptr<TaskRepository> repository,
                       std::shared_ptr<McpKeyKeeper> key)
      : repository_(std::move(repository)), key_(std::move(key)) {}
  Result<McpStoredSettings> read() const override;
  Status write(const McpSettingsChange& change) override;
  bool loaded() const override;
  void afterLoad(std::function<void()> next) override;

 private:
  std::shared_ptr<TaskRepository> repository_;
  std::shared_ptr<McpKeyKeeper> key_;
};

}  // namespace nolvex
