#pragma once
// Test helper: a client that speaks HTTP over a plain socket, so every byte sent and received is
// visible.

#include <QByteArray>
#include <QList>
#include <QTcpSocket>
#include <functional>
#include <optional>
#include <utility>

#include "support/EventLoopWait.h"

namespace nolvex::testing {

struct RawReply {
  int status = 0;
  QList<std::pair<QByteArray, QByteArray>> headers;
  QByteArray body;

  // The value of the header (name compared without case), or an empty array.
  QByteArray header(const QByteArray& name) const;
};

// The bytes of a request to 127.0.0.1 on the port, with Host and Content-Length set as a client
// sets them; extra headers go in as given.
QByteArray rawRequest(quint16 port, const QByteArray& method, const QByteArray& target,
                      const QList<QByteArray>& headerLines, const QByteArray& body);

class RawHttpClient {
 public:
  explicit RawHttpClient(quint16 port);

  bool connected() const { return socket_.state() == QAbstractSocket::ConnectedState; }
  quint16 port() const { return port_; }
  void write(const QByteArray& bytes);
  // Waits for the next whole reply (after any interim 1xx reply); nothing on timeout or close.
  std::optional<RawReply> nextReply(bool skipInterim = true);
  std::optional<RawReply> send(const QByteArray& request);
  // Waits until the server has closed the connection.
  bool waitClosed();

 private:
  std::optional<RawReply> takeReply();

  quint16 port_;
  QTcpSocket socket_;
  QByteArray buffer_;
};

}  // namespace nolvex::testing
