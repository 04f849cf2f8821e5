#pragma once
// A one-shot HTTP listener on 127.0.0.1 with a port the system picks: it reads each request's
// head, hands it to a handler and writes the handler's reply, then closes that connection.

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrlQuery>
#include <functional>
#include <utility>

#include "core/Result.h"

class QTcpServer;
class QTcpSocket;

namespace nolvex {

struct LoopbackRequest {
  QByteArray method;
  // The request target as sent ("/?code=…").
  QByteArray target;
  // The path of the target, without its query; empty when there is none.
  QByteArray path;
  // The Host header's name and port: empty and -1 without the header (or with several), -1 for
  // a header without a port.
  QString host;
  int hostPort = -1;
  QUrlQuery query;
};

struct LoopbackReply {
  int status = 404;
  // Sent only with a body.
  QByteArray contentType;
  QList<std::pair<QByteArray, QByteArray>> headers;
  QByteArray body;
};

class LoopbackListener final : public QObject {
  Q_OBJECT

 public:
  using Handler = std::function<LoopbackReply(const LoopbackRequest&)>;

  explicit LoopbackListener(Handler handler, QObject* parent = nullptr);
  ~LoopbackListener() override;

  // Starts listening on 127.0.0.1 with a free port; the socket error otherwise.
  Status listen();
  quint16 port() const;
  bool isListening() const;
  // Stops listening at once and drops connections still waiting for their reply; replies
  // already written finish on their own.
  void close();

 signals:
  // The listener stopped accepting connections because of an error.
  void failed(const QString& error);

 private:
  void accept();
  void serve(QTcpSocket* socket);

  Handler handler_;
  QTcpServer* server_;
  QList<QPointer<QTcpSocket>> waiting_;
};

}  // namespace nolvex
