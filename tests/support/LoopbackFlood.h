#pragma once
// Test and benchmark helper: a local client flooding a loopback port with connections that hold
// no token, and an authorised agent timing its calls beside it, each on a thread of its own with
// plain sockets, so the server under test keeps its event loop to itself.

#include <QByteArray>
#include <QtGlobal>
#include <atomic>
#include <chrono>
#include <thread>

namespace nolvex::testing {

class LoopbackFlood {
 public:
  // Opens `connections` connections to the port and opens each again as soon as it is dropped,
  // until stopped; fewer when the process may not open that many files. Once connected, half of
  // them send nothing at all, and half send a request without a token and read what comes back.
  LoopbackFlood(quint16 port, int connections);
  ~LoopbackFlood();
  LoopbackFlood(const LoopbackFlood&) = delete;
  LoopbackFlood& operator=(const LoopbackFlood&) = delete;

  // Closes every connection and ends the thread.
  void stop();
  // Connections held open at the last count, and how many were opened in all.
  int open() const { return open_; }
  qint64 opened() const { return opened_; }
  int target() const { return target_; }

 private:
  void run();

  const quint16 port_;
  int target_;
  std::atomic<bool> stopping_{false};
  std::atomic<int> open_{0};
  std::atomic<qint64> opened_{0};
  std::thread thread_;
};

// Calls of an authorised agent, each on a new connection: a ping, timed from the connect to the
// whole answer, given up after `patience`.
struct AgentCalls {
  int calls = 0;
  int answered = 0;
  int answeredWithinASecond = 0;
};
AgentCalls callAsAgent(quint16 port, const QByteArray& token, int calls,
                       std::chrono::milliseconds patience);

// The resident memory of this process, in bytes.
qint64 residentBytes();

}  // namespace nolvex::testing
