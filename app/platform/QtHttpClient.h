#pragma once
// HttpClient over QNetworkAccessManager, on the main event loop.

#include <QNetworkAccessManager>

#include "platform/HttpClient.h"

namespace nolvex {

class QtHttpClient final : public HttpClient {
 public:
  QtHttpClient();
  ~QtHttpClient() override;
  QtHttpClient(const QtHttpClient&) = delete;
  QtHttpClient& operator=(const QtHttpClient&) = delete;

  void send(const HttpRequest& request, std::function<void(const HttpResponse&)> done) override;

 private:
  // Handed to the event loop to delete when the client ends: a caller's callback may own the
  // client, and that callback is let go while an answer of this manager is being cleaned up.
  QNetworkAccessManager* manager_;
};

}  // namespace nolvex
