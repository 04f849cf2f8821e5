#pragma once
// The raw HTTP client with the token and ping exchange the tool server's HTTP tests use.

#include <QByteArray>
#include <QString>
#include <QUrl>

#include "support/RawHttpClient.h"

namespace nolvex::testing {

// The bearer token the HTTP tests give their server, and the ping exchange they use to probe it.
inline const QByteArray kToken = QByteArray("0123456789abcdef").repeated(4);
inline const QByteArray kAuth = "Authorization: Bearer " + kToken;
inline const QByteArray kPing = R"({"jsonrpc":"2.0","id":1,"method":"ping"})";
inline const QByteArray kPong = R"({"jsonrpc":"2.0","id":1,"result":{}})";

// The Host header a client sends to the server on that port, as a line without its end.
inline QByteArray hostLine(quint16 port) {
  return "Host: 127.0.0.1:" + QByteArray::number(port);
}

// The status of a ping with this token at the server's URL; 0 when nothing answers.
inline int pingStatus(const QString& url, const QString& token) {
  RawHttpClient client(static_cast<quint16>(QUrl(url).port()));
  if (!client.connected()) return 0;
  const auto reply = client.send(rawRequest(
      client.port(), "POST", "/mcp", {"Authorization: Bearer " + token.toLatin1()}, kPing));
  return reply ? reply->status : 0;
}

}  // namespace nolvex::testing
