#pragma once
// Test helper: an HTTP client that answers from a table of addresses and records every request;
// like the live client, it refuses an answer longer than the request's cap.

#include <QMap>
#include <QStringList>

#include "platform/HttpClient.h"

namespace nolvex::testing {

class FakeHttpClient final : public HttpClient {
 public:
  void answer(const QString& url, int status, const QByteArray& body) {
    answers_[url] = {status, body, {}};
  }
  void send(const HttpRequest& request, std::function<void(const HttpResponse&)> done) override {
    requested.append(request.url.toString());
    lastRequest = request;
    auto it = answers_.find(request.url.toString());
    if (it == answers_.end()) {
      done(HttpResponse{0, {}, QStringLiteral("connection refused")});
      return;
    }
    if (request.maxBodyBytes > 0 && it->body.size() > request.maxBodyBytes) {
      // As the live client does, an answer over the cap is refused rather than handed on.
      done(HttpResponse{0, {}, QStringLiteral("the answer is larger than the cap")});
      return;
    }
    done(*it);
  }

  QStringList requested;
  HttpRequest lastRequest;

 private:
  QMap<QString, HttpResponse> answers_;
};

}  // namespace nolvex::testing
