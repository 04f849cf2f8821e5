#include "mcp/McpHttpConnection.h"

#include "mcp/McpRequestRules.h"
#include "mcp/RequestBody.h"

namespace nolvex {
namespace {

QByteArray errorBody(const QString& text) {
  return QByteArray::fromStdString(dumpJsonUtf8(Json{{"error", toUtf8(text)}}));
}

}  // namespace

McpHttpConnection::McpHttpConnection(QTcpSocket* socket, const McpServer& dispatcher, QString token,
                                     QObject* parent)
    : QObject(parent), socket_(socket), dispatcher_(dispatcher), token_(std::move(token)) {
  socket_->setParent(this);
  connect(socket_, &QTcpSocket::readyRead, this, &McpHttpConnection::readAvailable);
  connect(socket_, &QTcpSocket::disconnected, this, &McpHttpConnection::finished);
}

void McpHttpConnection::abort() {
  closing_ = true;
  socket_->abort();
}

void McpHttpConnection::readAvailable() {
  if (closing_) {
    socket_->readAll();
    return;
  }
  reader_.append(socket_->readAll());
  while (!closing_) {
    switch (reader_.next()) {
      case HttpRequestReader::Event::NeedMore:
        return;
      case HttpRequestReader::Event::HeadReady:
        answerHead();
        break;
      case HttpRequestReader::Event::BodyTooLarge:
        closeAfterReply(413, QStringLiteral("Body too large"));
        break;
      case HttpRequestReader::Event::MessageComplete:
        answerMessage();
        break;
      case HttpRequestReader::Event::Malformed:
        closeAfterReply(400, QStringLiteral("Malformed HTTP request"));
        break;
    }
  }
}

std::optional<std::pair<int, QString>> McpHttpConnection::judgeHead() const {
  const HttpRequestHead& head = reader_.head();
  const Result<bool> origin = originAllowed(head);
  if (!origin) return std::pair{500, origin.error()};
  if (!*origin) return std::pair{403, QStringLiteral("Origin not allowed")};
  const Result<bool> authorisedCaller = authorised(head, token_);
  if (!authorisedCaller) return std::pair{500, authorisedCaller.error()};
  if (!*authorisedCaller) return std::pair{401, QStringLiteral("Missing or invalid bearer token")};
  if (head.method != "POST") return std::pair{405, QStringLiteral("Use POST")};
  if (head.path() != "/mcp") return std::pair{404, QStringLiteral("Endpoint is /mcp")};
  const std::optional<quint64> length = reader_.announcedBodyLength();
  if (length && *length > static_cast<quint64>(kBodyLimit))
    return std::pair{413, QStringLiteral("Body too large")};
  return std::nullopt;
}

void McpHttpConnection::answerHead() {
  answered_ = false;
  const auto refusal = judgeHead();
  const bool awaitsContinue = reader_.head().values("expect").contains("100-continue");
  if (!refusal) {
    if (awaitsContinue) socket_->write(httpContinue());
    return;
  }
  // A short announced body is read and dropped so the client can go on using the connection;
  // any other is not read at all, nor is one the client holds back until told to continue.
  const std::optional<quint64> length = reader_.announcedBodyLength();
  if (awaitsContinue || !length || *length > kDiscardLimit) {
    closeAfterReply(refusal->first, refusal->second);
    return;
  }
  fail(refusal->first, refusal->second);
  answered_ = true;
  reader_.discardBody();
}

void McpHttpConnection::answerMessage() {
  if (!answered_) {
    try {
      const Result<std::optional<Json>> decoded = decodeRequestBody(reader_.takeBody());
      if (!decoded) {
        fail(500, decoded.error());
      } else if (!*decoded) {
        send(200, QByteArray::fromStdString(dumpJsonUtf8(rpcErrorReply(
                      std::nullopt, RpcErrorCode::kParseError, QStringLiteral("Parse error")))));
      } else if (const std::optional<Json> reply = dispatcher_.handle(**decoded)) {
        send(200, QByteArray::fromStdString(dumpJsonUtf8(*reply)));
      } else {
        send(202, {});
      }
    } catch (const std::exception& e) {
      fail(500, QString::fromUtf8(e.what()));
    }
  }
  answered_ = false;
  if (!reader_.keepAlive()) {
    closing_ = true;
    socket_->disconnectFromHost();
  }
}

HttpConnectionMode McpHttpConnection::modeForReply() const {
  if (!reader_.keepAlive()) return HttpConnectionMode::Close;
  return reader_.isHttp10() ? HttpConnectionMode::KeepOpenHttp10 : HttpConnectionMode::KeepOpen;
}

void McpHttpConnection::send(int status, const QByteArray& body) {
  socket_->write(httpReply(status, body, modeForReply()));
}

void McpHttpConnection::fail(int status, const QString& text) {
  send(status, errorBody(text));
}

void McpHttpConnection::closeAfterReply(int status, const QString& text) {
  socket_->write(httpReply(status, errorBody(text), HttpConnectionMode::Close));
  closing_ = true;
  socket_->disconnectFromHost();
}

}  // namespace nolvex
