#pragma once
// Runs the event loop until a condition holds, for tests that wait on sockets, threads or timers.

#include <functional>

namespace nolvex::testing {

// Runs the event loop until done() holds or the timeout passes; answers done().
bool pumpUntil(const std::function<bool()>& done, int timeoutMs = 5000);

}  // namespace nolvex::testing
