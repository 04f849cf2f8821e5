#include "mcp/HttpReply.h"

namespace nolvex {
namespace {

const char* reasonOf(int status) {
  switch (status) {
    case 200: return "OK";
    case 202: return "Accepted";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 413: return "Payload Too Large";
    default: return "Internal Server Error";
  }
}

}  // namespace

QByteArray httpReply(int status, const QByteArray& body, HttpConnectionMode mode) {
  QByteArray out = "HTTP/1.1 " + QByteArray::number(status) + ' ' + reasonOf(status) + "\r\n";
  out += "Content-Type: application/json\r\n";
  if (status == 405) out += "Allow: POST\r\n";
  out += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
  if (mode == HttpConnectionMode::Close) out += "Connection: close\r\n";
  if (mode == HttpConnectionMode::KeepOpenHttp10) out += "Connection: keep-alive\r\n";
  out += "\r\n";
  out += body;
  return out;
}

QByteArray httpContinue() { return "HTTP/1.1 100 Continue\r\n\r\n"; }

}  // namespace nolvex
