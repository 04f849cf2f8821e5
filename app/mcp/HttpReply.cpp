/*
 * Builds complete HTTP replies as byte strings, ready to be written to a socket in one piece.
 */
#include "mcp/HttpReply.h"

#include <http_parser.h>

namespace nolvex {

QByteArray httpReply(int status, const QByteArray& body, HttpConnectionMode mode) {
  QByteArray out = "HTTP/1.1 " + QByteArray::number(status) + ' ' +
                   http_status_str(static_cast<http_status>(status)) + "\r\n";
  out += "Content-Type: application/json\r\n";
  if (status == 405) out += "Allow: POST\r\n";
  // Counts bytes, not characters, and is sent even for an empty body as 0, so a client on a kept
  // connection knows where the reply ends.
  out += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
  if (mode == HttpConnectionMode::Close) out += "Connection: close\r\n";
  if (mode == HttpConnectionMode::KeepOpenHttp10) out += "Connection: keep-alive\r\n";
  out += "\r\n";
  out += body;
  return out;
}

QByteArray httpContinue() {
  return "HTTP/1.1 100 Continue\r\n\r\n";
}

}  // namespace nolvex
