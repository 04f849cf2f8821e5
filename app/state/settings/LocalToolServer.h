#pragma once
// The local tool server as the settings drive it: whether it runs with its address and key, and
// switching it on or off or giving it a new key. The tool server layer binds its controller here
// at start-up; without one (a test, a build without the server) the settings show it stopped.

#include "core/Result.h"
#include "core/cells/Cells.h"
#include "core/cells/Notifier.h"
#include "state/settings/McpStatus.h"

namespace nolvex {

class LocalToolServer : public StateNotifier<McpStatus> {
 public:
  using StateNotifier<McpStatus>::StateNotifier;

  // Starts serving and stores the switch on; on a failure the server stays stopped.
  virtual Status enable() = 0;
  // Stops serving, removes the endpoint file and stores the switch off.
  virtual Status disable() = 0;
  // A new key; the old one stops working at once.
  virtual Status regenerateToken() = 0;
};

// Not owned: the server lives as long as the container that binds it. Null when none is bound.
extern const Cell<LocalToolServer*> localToolServerProvider;

}  // namespace nolvex
