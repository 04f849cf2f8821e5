#include "mcp/McpHttpConnection.h"

#include <sys/ioctl.h>

#include <QPointer>
#include <QTcpSocket>

#include "mcp/McpRequestRules.h"
#include "mcp/RequestBody.h"

namespace nolvex {
namespace {

QByteArray errorBody(const QString& text) {
  return QByteArray::fromStdString(dumpJsonUtf8(Json{{"error", toUtf8(text)}}));
}

}  // namespace

McpHttpConnection::McpHttpConnection(QTcpSocket* socket, const McpServer& dispatcher, QString token,
                                     const McpHttpLimits& limits, QObject* parent)
    : QObject(parent),
      socket_(socket),
      dispatcher_(dispatcher),
      token_(std::move(token)),
      limits_(limits),
      reader_(limits.headBytes, kBodyLimit) {
  socket_->setParent(this);
  // Bytes wait in the system's buffer until the reader asks for them, so a client that sends
  // faster than it is answered costs no memory here.
  socket_->setReadBufferSize(kReadChunk);
  deadline_.setSingleShot(true);
  connect(&deadline_, &QTimer::timeout, this, &McpHttpConnection::timedOut);
  connect(socket_, &QTcpSocket::readyRead, this, &McpHttpConnection::readAvailable);
  connect(socket_, &QTcpSocket::bytesWritten, this, &McpHttpConnection::readAvailable);
  connect(socket_, &QTcpSocket::disconnected, this, &McpHttpConnection::finished);
  enter(Phase::Head);
  // What arrived while the connection waited to be accepted announced itself before anyone
  // listened.
  if (socket_->bytesAvailable() > 0)
    QMetaObject::invokeMethod(this, &McpHttpConnection::readAvailable, Qt::QueuedConnection);
}

void McpHttpConnection::abort() {
  enter(Phase::Closing);
  socket_->abort();
}

bool McpHttpConnection::carriesAuthorisedRequest() const {
  return (phase_ == Phase::Body && authorised_) || phase_ == Phase::Working;
}

bool McpHttpConnection::hasUnreadInput() const {
  if (reader_.hasQueuedInput() || socket_->bytesAvailable() > 0) return true;
  int waiting = 0;
  const qintptr descriptor = socket_->socketDescriptor();
  return descriptor >= 0 && ::ioctl(static_cast<int>(descriptor), FIONREAD, &waiting) == 0 &&
         waiting > 0;
}

std::optional<int> McpHttpConnection::yieldRank() const {
  if (phase_ == Phase::Closing) return 0;
  if (carriesAuthorisedRequest() || hasUnreadInput()) return std::nullopt;
  return servedAgent_ ? 2 : 1;
}

void McpHttpConnection::enter(Phase phase) {
  phase_ = phase;
  since_ = std::chrono::steady_clock::now();
  switch (phase) {
    case Phase::Head:
      deadline_.start(limits_.headTime);
      break;
    case Phase::Body:
      deadline_.start(limits_.bodyTime);
      break;
    case Phase::Idle:
      deadline_.start(limits_.idleTime);
      break;
    case Phase::Working:
      // The tool's own work sets the pace; the client is waiting for the reply.
      deadline_.stop();
      break;
    case Phase::Closing:
      // A last reply the client never takes does not hold the connection open for ever.
      deadline_.start(limits_.idleTime);
      break;
  }
}

void McpHttpConnection::timedOut() {
  switch (phase_) {
    case Phase::Head:
      // A client that never began a request is let go without a word.
      if (reader_.inHead()) {
        closeAfterReply(408, QStringLiteral("Request head not received in time"));
      } else {
        closeQuietly();
      }
      break;
    case Phase::Body:
      closeAfterReply(408, QStringLiteral("Request body not received in time"));
      break;
    case Phase::Idle:
      closeQuietly();
      break;
    case Phase::Working:
      break;
    case Phase::Closing:
      socket_->abort();
      break;
  }
}

void McpHttpConnection::readAvailable() {
  if (phase_ == Phase::Closing) {
    socket_->readAll();
    return;
  }
  // The next request waits in the socket until the tool at work has answered.
  if (phase_ == Phase::Working) return;
  while (phase_ != Phase::Closing && phase_ != Phase::Working) {
    // Replies the client has not taken yet hold back its next requests.
    if (socket_->bytesToWrite() > kReplyBacklog) return;
    const HttpRequestReader::Event event = reader_.next();
    if (phase_ == Phase::Idle && reader_.inHead()) enter(Phase::Head);
    switch (event) {
      case HttpRequestReader::Event::NeedMore: {
        const QByteArray chunk = socket_->read(kReadChunk);
        if (chunk.isEmpty()) return;
        reader_.append(chunk);
        break;
      }
      case HttpRequestReader::Event::HeadReady:
        answerHead();
        break;
      case HttpRequestReader::Event::BodyTooLarge:
        closeAfterReply(413, QStringLiteral("Body too large"));
        break;
      case HttpRequestReader::Event::MessageComplete:
        answerMessage();
        break;
      case HttpRequestReader::Event::HeadTooLarge:
        closeAfterReply(431, QStringLiteral("Request head too large"));
        break;
      case HttpRequestReader::Event::Malformed:
        closeAfterReply(400, QStringLiteral("Malformed HTTP request"));
        break;
    }
  }
}

std::optional<McpHttpConnection::Refusal> McpHttpConnection::judgeHead() const {
  const HttpRequestHead& head = reader_.head();
  const Result<bool> origin = originAllowed(head);
  if (!origin) return Refusal{500, origin.error(), true};
  if (!*origin) return Refusal{403, QStringLiteral("Origin not allowed"), true};
  if (!hostAllowed(head, socket_->localAddress(), socket_->localPort()))
    return Refusal{403, QStringLiteral("Host not allowed"), true};
  const Result<bool> authorisedCaller = authorised(head, token_);
  if (!authorisedCaller) return Refusal{500, authorisedCaller.error(), true};
  if (!*authorisedCaller)
    return Refusal{401, QStringLiteral("Missing or invalid bearer token"), true};
  if (head.method != "POST") return Refusal{405, QStringLiteral("Use POST"), false};
  if (head.path() != "/mcp") return Refusal{404, QStringLiteral("Endpoint is /mcp"), false};
  const std::optional<quint64> length = reader_.announcedBodyLength();
  if (length && *length > static_cast<quint64>(kBodyLimit))
    return Refusal{413, QStringLiteral("Body too large"), false};
  return std::nullopt;
}

void McpHttpConnection::answerHead() {
  answered_ = false;
  const auto refusal = judgeHead();
  authorised_ = !refusal;
  if (!refusal || !refusal->stranger) servedAgent_ = true;
  const bool awaitsContinue = reader_.head().values("expect").contains("100-continue");
  if (!refusal) {
    enter(Phase::Body);
    if (awaitsContinue) socket_->write(httpContinue());
    return;
  }
  // A stranger's connection is closed with the answer, so that it holds no room an agent needs.
  // For an agent, a short announced body is read and dropped so it can go on using the
  // connection; any other is not read at all, nor is one the client holds back until told to
  // continue.
  const std::optional<quint64> length = reader_.announcedBodyLength();
  if (refusal->stranger || awaitsContinue || !length || *length > kDiscardLimit) {
    closeAfterReply(refusal->status, refusal->text);
    return;
  }
  enter(Phase::Body);
  fail(refusal->status, refusal->text);
  answered_ = true;
  reader_.discardBody();
}

void McpHttpConnection::answerMessage() {
  if (answered_) {
    afterReply();
    return;
  }
  std::optional<Json> message;
  try {
    const Result<std::optional<Json>> decoded = decodeRequestBody(reader_.takeBody());
    if (!decoded) {
      fail(500, decoded.error());
    } else if (!*decoded) {
      send(200, QByteArray::fromStdString(dumpJsonUtf8(rpcErrorReply(
                    std::nullopt, RpcErrorCode::kParseError, QStringLiteral("Parse error")))));
    } else {
      message = std::move(**decoded);
    }
  } catch (const std::exception& e) {
    fail(500, QString::fromUtf8(e.what()));
  }
  if (!message) {
    afterReply();
    return;
  }
  enter(Phase::Working);
  // A tool that waits answers after this returns, perhaps once the connection is gone.
  QPointer<McpHttpConnection> self(this);
  dispatcher_.handle(*message, [self](const std::optional<Json>& reply) {
    if (self) self->finishMessage(reply);
  });
}

void McpHttpConnection::finishMessage(const std::optional<Json>& reply) {
  if (phase_ != Phase::Working) return;
  try {
    if (reply) {
      send(200, QByteArray::fromStdString(dumpJsonUtf8(*reply)));
    } else {
      send(202, {});
    }
  } catch (const std::exception& e) {
    fail(500, QString::fromUtf8(e.what()));
  }
  afterReply();
  // Requests that arrived while the tool worked are read now.
  if (phase_ != Phase::Closing) QTimer::singleShot(0, this, &McpHttpConnection::readAvailable);
}

void McpHttpConnection::afterReply() {
  answered_ = false;
  authorised_ = false;
  if (!reader_.keepAlive()) {
    enter(Phase::Closing);
    socket_->disconnectFromHost();
    return;
  }
  enter(reader_.inHead() ? Phase::Head : Phase::Idle);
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
  closeQuietly();
}

void McpHttpConnection::closeQuietly() {
  enter(Phase::Closing);
  socket_->disconnectFromHost();
}

}  // namespace nolvex
