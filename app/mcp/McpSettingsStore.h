#pragma once
// Where the tool server's switch and bearer token are kept between runs.

#include <QString>
#include <optional>

#include "utils/Result.h"

namespace nolvex {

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

}  // namespace nolvex
