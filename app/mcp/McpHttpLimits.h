#pragma once
// How much of the tool server a client may hold, and for how long, so that connections which
// never finish a request cannot starve the ones that do.

#include <QtGlobal>
#include <chrono>

namespace nolvex {

struct McpHttpLimits {
  // Connections open at once. Local agents use a handful. When a new one comes in at the cap,
  // an open one that gives way makes room for it (McpHttpConnection::yieldRank); when none
  // does, the newcomer waits in the system's queue until one does or one ends. Under a flood of
  // strangers the silent ones give way oldest first, so the room sets how long an agent's
  // connection has to send its request: 128 gives it milliseconds even at the quickest turnover,
  // and keeps the server well inside the 1,024 open files a desktop process usually may have.
  int maxConnections = 128;
  // Bytes of one request head (request line and headers). An agent's head is a few hundred
  // bytes; 16 KiB is the usual allowance of HTTP servers and keeps 128 open heads at 2 MiB.
  qsizetype headBytes = 16 * 1024;
  // From a connection's start, or from the first byte of a request on a kept-open connection,
  // to the end of its head. A local client sends its head at once.
  std::chrono::milliseconds headTime{10000};
  // From the end of the head to the end of the body: 8 MiB crosses the loopback in well under a
  // second, so this only cuts a client that stalls.
  std::chrono::milliseconds bodyTime{30000};
  // How long a kept-open connection may wait for its next request.
  std::chrono::milliseconds idleTime{30000};
};

}  // namespace nolvex
