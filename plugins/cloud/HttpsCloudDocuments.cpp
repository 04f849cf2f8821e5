/*
 * Fetches a watched document at once and then again on a timer of its own, and passes the outcome
 * to the watcher's callback. Snapshots are not compared, so an unchanged document is reported
 * again at the next refresh.
 */
#include "cloud/HttpsCloudDocuments.h"

#include <QNetworkReply>

namespace nolvex::plugins {

namespace {

constexpr int kRefreshMs = 15 * 60 * 1000;
constexpr int kFetchTimeoutMs = 20000;

}  // namespace

HttpsCloudDocuments::HttpsCloudDocuments(QUrl baseUrl) : baseUrl_(std::move(baseUrl)) {}

// The timeout is ignored since there is nothing to wait for; done runs before this returns.
void HttpsCloudDocuments::start(int, std::function<void(const Status&)> done) {
  // Nothing to connect: each read is a plain request.
  done(isAvailable() ? Status::success() : Status::failure(QStringLiteral("not configured")));
}

void HttpsCloudDocuments::watchDocument(const QString& path,
                                        std::function<void(const Result<Json>&)> onSnapshot) {
  fetch(path, onSnapshot);
  auto timer = std::make_unique<QTimer>();
  timer->setInterval(kRefreshMs);
  connect(timer.get(), &QTimer::timeout, this, [this, path, onSnapshot] { fetch(path, onSnapshot); });
  timer->start();
  // The timers live as long as this object, and watching one path twice makes two of them.
  refreshers_.push_back(std::move(timer));
}

void HttpsCloudDocuments::fetch(const QString& path,
                                std::function<void(const Result<Json>&)> onSnapshot) {
  QUrl url = baseUrl_;
  // With a base path of /data, the document users/a is read from /data/users/a.json.
  url.setPath(url.path() + QLatin1Char('/') + path + QStringLiteral(".json"));
  QNetworkRequest request(url);
  request.setTransferTimeout(kFetchTimeoutMs);
  QNetworkReply* reply = network_.get(request);
  connect(reply, &QNetworkReply::finished, this, [reply, onSnapshot] {
    // Deletion waits for the event loop, so the reply can still be read below.
    reply->deleteLater();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // Tested before error(), because Qt reports a 404 as an error too.
    if (status == 404) {
      onSnapshot(Result<Json>::success(Json()));  // no such document
      return;
    }
    if (reply->error() != QNetworkReply::NoError) {
      onSnapshot(Result<Json>::failure(reply->errorString()));
      return;
    }
    QString error;
    Json document = parseJson(reply->readAll().toStdString(), &error);
    if (document.is_discarded()) {
      onSnapshot(Result<Json>::failure(error));
    } else {
      onSnapshot(Result<Json>::success(std::move(document)));
    }
  });
}

}  // namespace nolvex::plugins
