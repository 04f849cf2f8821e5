#pragma once
// What the settings show of the tool server: whether it runs, and its address and token.

#include <QString>
#include <optional>

namespace nolvex {

struct McpStatus {
  bool running = false;
  std::optional<QString> url;
  std::optional<QString> token;

  bool operator==(const McpStatus&) const = default;
};

// Not running, with neither address nor token.
inline const McpStatus kMcpStopped{};

}  // namespace nolvex
