/*
 * Holds many connections open against a server on the loopback address and measures how it serves
 * a client meanwhile. A LoopbackFlood fills its slots from one worker thread and reopens those the
 * server drops, until stop() joins it. callAsAgent() works on the caller's thread with a new
 * connection for each call, and residentBytes() reads the memory use of the current process.
 */
#include "support/LoopbackFlood.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/epoll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <vector>

namespace nolvex::testing {
namespace {

using Clock = std::chrono::steady_clock;

// Descriptors kept free for the server's side and everything else of the process.
constexpr rlim_t kSpareFiles = 512;

sockaddr_in loopback(quint16 port) {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(port);
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  return address;
}

// A non-blocking socket whose connect has begun; -1 when none could be made.
int startConnect(quint16 port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0) return -1;
  const sockaddr_in address = loopback(port);
  // EINPROGRESS is the normal answer of a non-blocking connect; the callers learn the outcome
  // later by waiting for the socket to become writable.
  if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 &&
      errno != EINPROGRESS) {
    ::close(fd);
    return -1;
  }
  return fd;
}

// An empty authorization leaves the header out. Without close, the connection may stay open after
// the reply, as the flood wants.
QByteArray pingRequest(quint16 port, const QByteArray& authorization, bool close) {
  const QByteArray body = R"({"jsonrpc":"2.0","id":1,"method":"ping"})";
  QByteArray request = "POST /mcp HTTP/1.1\r\nHost: 127.0.0.1:" + QByteArray::number(port) + "\r\n";
  if (!authorization.isEmpty()) request += "Authorization: " + authorization + "\r\n";
  request += "Content-Type: application/json\r\nContent-Length: " +
             QByteArray::number(body.size()) + "\r\n";
  if (close) request += "Connection: close\r\n";
  return request + "\r\n" + body;
}

// Raises the process's open-files limit towards what the flood needs; answers how many
// connections it may hold.
int connectionsAllowed(int wanted) {
  rlimit limit{};
  if (::getrlimit(RLIMIT_NOFILE, &limit) != 0) return wanted;
  const rlim_t needed = static_cast<rlim_t>(wanted) + kSpareFiles;
  if (limit.rlim_cur < needed) {
    // A process may raise its soft limit up to the hard one without privileges.
    limit.rlim_cur = std::min(needed, limit.rlim_max);
    ::setrlimit(RLIMIT_NOFILE, &limit);
  }
  if (limit.rlim_cur >= needed) return wanted;
  // Wanting 4000 needs 4512 files; with a hard limit of 4096 the answer is 3584. The maximum keeps
  // the unsigned subtraction from wrapping around.
  return static_cast<int>(std::max<rlim_t>(limit.rlim_cur, kSpareFiles * 2) - kSpareFiles);
}

// Whether the reply in the bytes is whole, and its status.
bool wholeReply(const QByteArray& received, int* status) {
  const qsizetype headEnd = received.indexOf("\r\n\r\n");
  if (headEnd < 0) return false;
  // Lower-cased because header names may come in any case. The status is the three characters
  // after "HTTP/1.1 ", and is set even while the body is still incomplete.
  const QByteArray head = received.left(headEnd).toLower();
  *status = received.mid(9, 3).toInt();
  const qsizetype at = head.indexOf("content-length:");
  const qsizetype length = at < 0 ? 0 : head.mid(at + 15, head.indexOf('\r', at) - at - 15).trimmed().toLongLong();
  // The 4 is the blank line ending the head. A head of 80 bytes with a length of 40 is whole at
  // 124 bytes; without a length header the head alone suffices.
  return received.size() >= headEnd + 4 + length;
}

}  // namespace

LoopbackFlood::LoopbackFlood(quint16 port, int connections)
    : port_(port), target_(connectionsAllowed(connections)) {
  // Started in the body, when the port and target that run() reads are already set.
  thread_ = std::thread([this] { run(); });
}

LoopbackFlood::~LoopbackFlood() {
  stop();
}

// May be called repeatedly, since a joined thread is no longer joinable. The destructor relies on
// it, as destroying a running std::thread ends the program.
void LoopbackFlood::stop() {
  stopping_ = true;
  if (thread_.joinable()) thread_.join();
}

void LoopbackFlood::run() {
  struct Slot {
    int fd = -1;
    bool connected = false;
    bool sends = false;
  };
  const QByteArray request = pingRequest(port_, {}, false);
  std::vector<Slot> held(static_cast<size_t>(target_));
  const int watch = ::epoll_create1(EPOLL_CLOEXEC);
  // Each slot is watched for its connect to finish, then for what the server sends or a close.
  const auto reopen = [&](size_t index) {
    Slot& slot = held[index];
    if (slot.fd >= 0) {
      ::close(slot.fd);
      // Only slots whose connect finished were counted as open. Closing the descriptor also takes
      // it out of the epoll set.
      if (slot.connected) --open_;
    }
    slot.connected = false;
    slot.fd = startConnect(port_);
    if (slot.fd < 0) return;
    // Counts connects begun, including those that are later refused.
    ++opened_;
    epoll_event wanted{};
    wanted.events = EPOLLOUT;
    wanted.data.u64 = index;
    ::epoll_ctl(watch, EPOLL_CTL_ADD, slot.fd, &wanted);
  };
  for (size_t i = 0; i < held.size(); ++i) {
    // Odd slots send one request without authorization once connected; even slots connect and stay
    // silent.
    held[i].sends = i % 2 == 1;
    reopen(i);
  }
  std::vector<epoll_event> ready(256);
  char scratch[4096];
  while (!stopping_) {
    // Slots that could not open a socket try again.
    for (size_t i = 0; i < held.size(); ++i) {
      if (held[i].fd < 0) reopen(i);
    }
    // The 20 ms timeout lets the loop notice stop() and retry empty slots even when no socket has
    // news.
    const int count = ::epoll_wait(watch, ready.data(), static_cast<int>(ready.size()), 20);
    for (int i = 0; i < count; ++i) {
      const size_t index = ready[static_cast<size_t>(i)].data.u64;
      Slot& slot = held[index];
      if (slot.fd < 0) continue;
      if (!slot.connected) {
        int error = 0;
        socklen_t length = sizeof error;
        ::getsockopt(slot.fd, SOL_SOCKET, SO_ERROR, &error, &length);
        if (error != 0) {
          reopen(index);
          continue;
        }
        slot.connected = true;
        ++open_;
        epoll_event wanted{};
        // Waiting for writability ends here: a connected socket is nearly always writable and
        // would wake the loop without pause.
        wanted.events = EPOLLIN | EPOLLRDHUP;
        wanted.data.u64 = index;
        ::epoll_ctl(watch, EPOLL_CTL_MOD, slot.fd, &wanted);
        if (slot.sends) ::send(slot.fd, request.constData(), request.size(), MSG_NOSIGNAL);
        continue;
      }
      // Replies are read only to be dropped. What does not fit the buffer is reported again by the
      // next wait, while a close or an error refills the slot.
      const ssize_t read = ::recv(slot.fd, scratch, sizeof scratch, 0);
      if (read == 0 || (read < 0 && errno != EAGAIN && errno != EWOULDBLOCK)) reopen(index);
    }
  }
  for (Slot& slot : held) {
    if (slot.fd >= 0) ::close(slot.fd);
  }
  ::close(watch);
  open_ = 0;
}

AgentCalls callAsAgent(quint16 port, const QByteArray& token, int calls,
                       std::chrono::milliseconds patience) {
  AgentCalls result;
  const QByteArray request = pingRequest(port, "Bearer " + token, true);
  for (int call = 0; call < calls; ++call) {
    ++result.calls;
    const Clock::time_point begun = Clock::now();
    const Clock::time_point deadline = begun + patience;
    // Connecting and reading share one deadline: with a patience of 5000 ms, a connect taking 1200
    // leaves 3800. It stops at 0 because a negative timeout would make poll wait forever.
    const auto left = [&] {
      return static_cast<int>(std::max<qint64>(
          0, std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count()));
    };
    const int fd = startConnect(port);
    // The call is already counted, so a failed connect shows as unanswered.
    if (fd < 0) continue;
    pollfd waiting{fd, POLLOUT, 0};
    bool answered = false;
    if (::poll(&waiting, 1, left()) == 1 && !(waiting.revents & (POLLERR | POLLHUP))) {
      ::send(fd, request.constData(), request.size(), MSG_NOSIGNAL);
      QByteArray received;
      char buffer[4096];
      int status = 0;
      while (left() > 0) {
        waiting = {fd, POLLIN, 0};
        if (::poll(&waiting, 1, left()) != 1) break;
        const ssize_t read = ::recv(fd, buffer, sizeof buffer, 0);
        if (read <= 0) break;
        received.append(buffer, read);
        if (wholeReply(received, &status)) {
          // Another status ends the wait at once but does not count as answered.
          answered = status == 200;
          break;
        }
      }
    }
    ::close(fd);
    if (!answered) continue;
    ++result.answered;
    // Measured from before the connect, so time spent waiting to be accepted counts too.
    if (Clock::now() - begun <= std::chrono::seconds(1)) ++result.answeredWithinASecond;
  }
  return result;
}

qint64 residentBytes() {
  std::FILE* statm = std::fopen("/proc/self/statm", "r");
  if (!statm) return 0;
  long size = 0;
  long resident = 0;
  const int read = std::fscanf(statm, "%ld %ld", &size, &resident);
  std::fclose(statm);
  // The second field counts resident pages: 2500 pages of 4096 bytes give 10240000. An unreadable
  // file gives 0.
  return read == 2 ? static_cast<qint64>(resident) * ::sysconf(_SC_PAGESIZE) : 0;
}

}  // namespace nolvex::testing
