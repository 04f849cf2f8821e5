/*
 * Builds requests byte by byte and parses replies from a buffer that outlives each call, so bytes
 * of a following reply stay for the next nextReply. The constructor, nextReply and waitClosed all
 * pump the event loop, since the socket makes progress only there.
 */
#include "support/RawHttpClient.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QTimer>

namespace nolvex::testing {

QByteArray RawReply::header(const QByteArray& name) const {
  for (const auto& [key, value] : headers) {
    if (key.compare(name, Qt::CaseInsensitive) == 0) return value;
  }
  return {};
}

QByteArray rawRequest(quint16 port, const QByteArray& method, const QByteArray& target,
                      const QList<QByteArray>& headerLines, const QByteArray& body) {
  QByteArray out =
      method + ' ' + target + " HTTP/1.1\r\nHost: 127.0.0.1:" + QByteArray::number(port) + "\r\n";
  for (const QByteArray& line : headerLines) out += line + "\r\n";
  out += "Content-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body;
  return out;
}

RawHttpClient::RawHttpClient(quint16 port) : port_(port) {
  socket_.connectToHost(QHostAddress::LocalHost, port);
  // A refused connection ends the wait too, so check connected() afterwards.
  pumpUntil([this] {
    return socket_.state() == QAbstractSocket::ConnectedState ||
           socket_.state() == QAbstractSocket::UnconnectedState;
  });
}

void RawHttpClient::write(const QByteArray& bytes) {
  socket_.write(bytes);
  socket_.flush();
}

// Takes one reply off the front of the buffer, or leaves the buffer untouched when it is not whole
// yet. With the head ending at 40 and a Content-Length of 5, it needs 40 + 4 + 5 = 49 bytes.
// Without that header the length is 0 and the body stays empty.
std::optional<RawReply> RawHttpClient::takeReply() {
  const qsizetype headEnd = buffer_.indexOf("\r\n\r\n");
  if (headEnd < 0) return std::nullopt;
  const QList<QByteArray> lines = buffer_.left(headEnd).split('\n');
  RawReply reply;
  reply.status = lines.first().split(' ').value(1).toInt();
  for (qsizetype i = 1; i < lines.size(); ++i) {
    const qsizetype colon = lines[i].indexOf(':');
    reply.headers.append({lines[i].left(colon).trimmed(), lines[i].mid(colon + 1).trimmed()});
  }
  const qsizetype length = reply.header("Content-Length").toLongLong();
  if (buffer_.size() < headEnd + 4 + length) return std::nullopt;
  reply.body = buffer_.mid(headEnd + 4, length);
  buffer_.remove(0, headEnd + 4 + length);
  return reply;
}

std::optional<RawReply> RawHttpClient::nextReply(bool skipInterim) {
  std::optional<RawReply> reply;
  pumpUntil([&] {
    buffer_ += socket_.readAll();
    // A skipped interim reply is overwritten by the next takeReply, so it is not returned by
    // mistake. Reading before the state check still finds a reply that arrived just ahead of the
    // close.
    while ((reply = takeReply())) {
      if (!skipInterim || reply->status >= 200) return true;
    }
    return socket_.state() == QAbstractSocket::UnconnectedState;
  });
  return reply;
}

std::optional<RawReply> RawHttpClient::send(const QByteArray& request) {
  write(request);
  return nextReply();
}

bool RawHttpClient::waitClosed() {
  return pumpUntil([this] {
    socket_.readAll();
    return socket_.state() == QAbstractSocket::UnconnectedState;
  });
}

}  // namespace nolvex::testing
