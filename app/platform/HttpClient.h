#pragma once
// HTTP requests with JSON bodies and time-outs; failures come back as a response, never thrown.

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>
#include <functional>
#include <optional>

#include "core/Json.h"

namespace nolvex {

struct HttpRequest {
  QByteArray method = "GET";
  QUrl url;
  QList<QPair<QByteArray, QByteArray>> headers;
  std::optional<Json> jsonBody;
  // At most this long without data moving, before the head and between parts of the body.
  int timeoutMs = 15000;
  // A longer answer is refused: at its head when it declares a longer length, otherwise as soon
  // as more has arrived; either is reported as an error. 0: no cap.
  qint64 maxBodyBytes = 0;
  // Limits of our own on the way to the head of the answer, each reported as an error; 0: none.
  int connectTimeoutMs = 0;  // from the socket starting to connect until the request is sent
  int openTimeoutMs = 0;     // from the call until the request is sent
  int headTimeoutMs = 0;     // from the request being sent until the head of the answer
  // The connection is closed with this answer instead of being kept for the next request.
  bool closeConnection = false;
};

struct HttpResponse {
  int status = 0;  // 0 when no answer arrived
  QByteArray body;  // empty with an error: a body cut short is never handed on
  QString error;  // empty on a whole answer, whatever its status
  bool ok() const { return error.isEmpty() && status >= 200 && status < 300; }
};

class HttpClient {
 public:
  virtual ~HttpClient() = default;
  virtual void send(const HttpRequest& request, std::function<void(const HttpResponse&)> done) = 0;
};

}  // namespace nolvex
