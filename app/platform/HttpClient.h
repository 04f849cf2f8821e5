#pragma once
// HTTP requests with JSON or form bodies and time-outs; failures come back as a response, never
// thrown, and nothing is printed.

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>
#include <functional>
#include <optional>
#include <utility>

#include "core/Json.h"

namespace nolvex {

struct HttpRequest {
  QByteArray method = "GET";
  QUrl url;
  QList<QPair<QByteArray, QByteArray>> headers;
  std::optional<Json> jsonBody;
  // Sent as "application/x-www-form-urlencoded" in this order (see formUrlEncoded); not
  // together with a JSON body.
  std::optional<QList<std::pair<QString, QString>>> formBody;
  // At most this long without data moving, before the head and between parts of the body.
  int timeoutMs = 15000;
  // A longer answer is refused: at its head when it declares a longer length, otherwise as soon
  // as more has arrived; either is reported as an error. 0: no cap.
  qint64 maxBodyBytes = 0;
  // Limits of our own on the way to the head of the answer, each reported as an error; 0: none.
  int connectTimeoutMs = 0;  // from the socket starting to connect until the request is sent
  int openTimeoutMs = 0;     // from the call until the request is sent
  int headTimeoutMs = 0;     // from the request being sent until the head of the answer
  int bodyTimeoutMs = 0;     // from the head of the answer until its last byte
  int totalTimeoutMs = 0;    // the whole call, from the call until the last byte
  // Refused before anything is sent unless the address is https, or http to a loopback address.
  // A request with an "Authorization" header is always held to this, and never follows a
  // redirect.
  bool secureOnly = false;
  // The connection is closed with this answer instead of being kept for the next request.
  bool closeConnection = false;
};

struct HttpResponse {
  int status = 0;   // 0 when no answer arrived
  QByteArray body;  // empty with an error: a body cut short is never handed on
  QString error;    // empty on a whole answer, whatever its status
  bool ok() const { return error.isEmpty() && status >= 200 && status < 300; }
};

// The form text of the fields: each name and value encoded as a URL query component (a space as
// "+"), pairs joined with "=" and fields with "&", as UTF-8.
QByteArray formUrlEncoded(const QList<std::pair<QString, QString>>& fields);

// Whether the address may carry a token: https, or http to a literal loopback address.
bool isSecureServiceAddress(const QUrl& url);

// Whether the request carries a token ("Authorization" header, in any case).
bool carriesToken(const HttpRequest& request);

class HttpClient {
 public:
  virtual ~HttpClient() = default;
  virtual void send(const HttpRequest& request, std::function<void(const HttpResponse&)> done) = 0;
};

}  // namespace nolvex
