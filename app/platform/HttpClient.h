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
  int timeoutMs = 15000;
  qint64 maxBodyBytes = 0;  // a longer answer is cut off and reported as an error; 0: no cap
};

struct HttpResponse {
  int status = 0;  // 0 when no answer arrived
  QByteArray body;
  QString error;  // empty on an answer, whatever its status
  bool ok() const { return error.isEmpty() && status >= 200 && status < 300; }
};

class HttpClient {
 public:
  virtual ~HttpClient() = default;
  virtual void send(const HttpRequest& request, std::function<void(const HttpResponse&)> done) = 0;
};

}  // namespace nolvex
