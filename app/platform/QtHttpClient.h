#pragma once
// HttpClient over QNetworkAccessManager, on the main event loop.

#include <QNetworkAccessManager>

#include "platform/HttpClient.h"

namespace nolvex {

class QtHttpClient final : public HttpClient {
 public:
  void send(const HttpRequest& request, std::function<void(const HttpResponse&)> done) override;

 private:
  QNetworkAccessManager manager_;
};

}  // namespace nolvex
