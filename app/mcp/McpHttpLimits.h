#pragma once
// How much of the tool server a client may hold, and for how long, so that connections which
// never finish a request cannot starve the ones that do.

#include <QtGlobal>
#include <chrono>

namespace nolvex {

struct McpHttpLimits {
  // Connections open at once. Local agents use a handful; when a new one comes in at the cap,
  // the connection that has waited longest without an authorised request in progress is cut,
  // and when every one carries such a request, the newcomer is closed at once.
  int maxConnections = 64;
  // Bytes of one request head (request line and headers). An agent's head is a few hundred
  // bytes; 16 KiB is the usual allowance of HTTP servers and keeps 64 open heads under 1 MiB.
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
