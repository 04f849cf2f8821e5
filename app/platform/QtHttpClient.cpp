#include "platform/QtHttpClient.h"

#include <QNetworkReply>
#include <QNetworkRequest>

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
  QObject::connect(reply, &QNetworkReply::finished, reply, [reply, done = std::move(done)] {
    HttpResponse response;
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
