/*
 * Assembles replies as raw bytes ready to send: status line, headers, blank line, body. The
 * shorter overload fills in what a JSON answer needs and hands over to the full one.
 */
#include "net/HttpReply.h"

#include <http_parser.h>

namespace nolvex {

QByteArray httpReply(int status, const QByteArray& body, HttpConnectionMode mode,
                     const QByteArray& contentType,
                     const QList<std::pair<QByteArray, QByteArray>>& extraHeaders) {
  QByteArray out = "HTTP/1.1 " + QByteArray::number(status) + ' ' +
                   http_status_str(static_cast<http_status>(status)) + "\r\n";
  if (!contentType.isEmpty()) out += "Content-Type: " + contentType + "\r\n";
  for (const auto& [name, value] : extraHeaders) out += name + ": " + value + "\r\n";
  // Counts bytes, and is written even for an empty body, so that a client on an open connection
  // knows where the reply ends.
  out += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
  if (mode == HttpConnectionMode::Close) out += "Connection: close\r\n";
  // HTTP/1.0 closes by default, so staying open must be stated; HTTP/1.1 needs no header for it.
  if (mode == HttpConnectionMode::KeepOpenHttp10) out += "Connection: keep-alive\r\n";
  out += "\r\n";
  out += body;
  return out;
}

QByteArray httpReply(int status, const QByteArray& body, HttpConnectionMode mode) {
  QList<std::pair<QByteArray, QByteArray>> extra;
  // HTTP requires a 405 reply to name the allowed methods.
  if (status == 405) extra.append(std::pair<QByteArray, QByteArray>("Allow", "POST"));
  return httpReply(status, body, mode, "application/json", extra);
}

QByteArray httpContinue() {
  // An interim reply: it ends at the blank line, and the final reply still has to follow.
  return "HTTP/1.1 100 Continue\r\n\r\n";
}

}  // namespace nolvex
