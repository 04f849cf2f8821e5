#include "platform/QtHttpClient.h"

#include <QNetworkReply>
#include <QNetworkRequest>
#include <memory>

namespace nolvex {

void QtHttpClient::send(const HttpRequest& request,
                        std::function<void(const HttpResponse&)> done) {
  QNetworkRequest networkRequest(request.url);
  networkRequest.setTransferTimeout(request.timeoutMs);
  for (const auto& [name, value] : request.headers) networkRequest.setRawHeader(name, value);
  QByteArray body;
  if (request.jsonBody) {
    networkRequest.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
    body = QByteArray::fromStdString(dumpJsonUtf8(*request.jsonBody));
  }
  QNetworkReply* reply = manager_.sendCustomRequest(networkRequest, request.method, body);
  const qint64 cap = request.maxBodyBytes;
  auto tooLarge = std::make_shared<bool>(false);
  if (cap > 0) {
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply,
                     [reply, cap, tooLarge](qint64 received, qint64) {
                       if (received <= cap || *tooLarge) return;
                       *tooLarge = true;
                       reply->abort();
                     });
  }
  QObject::connect(
      reply, &QNetworkReply::finished, reply, [reply, cap, tooLarge, done = std::move(done)] {
        HttpResponse response;
        if (*tooLarge) {
          response.error = QStringLiteral("the answer is larger than %1 bytes").arg(cap);
          reply->deleteLater();
          done(response);
          return;
        }
        response.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        response.body = reply->readAll();
        if (response.status == 0 && reply->error() != QNetworkReply::NoError) {
          response.error = reply->errorString();
        }
        reply->deleteLater();
        done(response);
      });
}

}  // namespace nolvex
