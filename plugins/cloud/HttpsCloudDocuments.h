#pragma once
// Cloud documents read over HTTPS from one base address: each document is fetched as JSON,
// again every quarter of an hour while it is watched.

#include <QNetworkAccessManager>
#include <QTimer>
#include <QUrl>
#include <memory>
#include <vector>

#include "platform/CloudDocuments.h"

namespace nolvex::plugins {

class HttpsCloudDocuments final : public QObject, public CloudDocuments {
  Q_OBJECT

 public:
  explicit HttpsCloudDocuments(QUrl baseUrl);

  bool isAvailable() const override { return baseUrl_.isValid(); }
  void start(int timeoutMs, std::function<void(const Status&)> done) override;
  void watchDocument(const QString& path,
                     std::function<void(const Result<Json>&)> onSnapshot) override;

 private:
  void fetch(const QString& path, std::function<void(const Result<Json>&)> onSnapshot);

  QUrl baseUrl_;
  QNetworkAccessManager network_;
  std::vector<std::unique_ptr<QTimer>> refreshers_;
};

}  // namespace nolvex::plugins
