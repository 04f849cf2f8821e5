#pragma once
// The sync service over HTTPS: JSON posted with the account's bearer token.

#include <QUrl>
#include <functional>
#include <memory>
#include <optional>

#include "state/sync/CloudSyncTransport.h"

namespace nolvex {

class HttpClient;

class HttpCloudSync final : public CloudSyncTransport {
 public:
  using TokenSource = std::function<void(std::function<void(std::optional<QString>)>)>;
  // The whole answer must arrive within this long.
  static constexpr int kAnswerLimitMs = 25000;

  HttpCloudSync(QUrl base, TokenSource token, std::shared_ptr<HttpClient> http);

  // Nothing is sent without a token; only status 200 with a JSON object counts. Each failed
  // call prints one line.
  void post(const QString& path, const Json& body, Answer done) override;

 private:
  QUrl base_;
  TokenSource token_;
  std::shared_ptr<HttpClient> http_;
};

}  // namespace nolvex
