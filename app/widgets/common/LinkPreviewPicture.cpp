/*
 * Checks the address, sends a capped request and hands the body to a worker thread for decoding;
 * the result returns through a QFutureWatcher on the context's thread. A refusal or failure ends
 * in done with a null image.
 */
#include "widgets/common/LinkPreviewPicture.h"

#include <QBuffer>
#include <QFutureWatcher>
#include <QImageReader>
#include <QObject>
#include <QPointer>
#include <QUrl>
#include <QtConcurrent/QtConcurrentRun>
#include <memory>

#include "core/cells/Container.h"
#include "platform/PlatformCells.h"
#include "state/webapi/NolvexApi.h"
#include "widgets/common/LinkPreviewStyle.h"

namespace nolvex {

namespace LP = LinkPreviewStyle;

bool isApiPictureAddress(const QString& address, const QString& apiBase) {
  // The added slash makes the base match whole: for a base ending in /api, /api/a.png passes and
  // /apis/a.png does not.
  if (apiBase.isEmpty() || !address.startsWith(apiBase + QLatin1Char('/'))) return false;
  const QUrl url(address, QUrl::StrictMode);
  return url.isValid() && url.userInfo().isEmpty();
}

QImage decodeLinkPreviewPicture(const QByteArray& bytes) {
  QByteArray data = bytes;
  QBuffer buffer(&data);
  if (!buffer.open(QIODevice::ReadOnly)) return {};
  QImageReader reader(&buffer);
  reader.setAllocationLimit(LP::kPictureAllocationLimitMb);
  reader.setAutoTransform(true);
  const QSize box(LP::kPictureWidth * LP::kPictureDecodeFactor,
                  LP::kPictureHeight * LP::kPictureDecodeFactor);
  const QSize full = reader.size();
  if (full.isValid() && (full.width() > box.width() || full.height() > box.height())) {
    // Scaled while reading to cover the box of 192 by 144: a picture of 1600 by 900 becomes 256 by
    // 144.
    reader.setScaledSize(full.scaled(box, Qt::KeepAspectRatioByExpanding));
  }
  return reader.read();
}

void fetchLinkPreviewPicture(Container& container, const QString& address, QObject* context,
                             std::function<void(const QImage& picture)> done) {
  const std::shared_ptr<NolvexApi> api = container.read(nolvexApiProvider);
  const std::shared_ptr<HttpClient> client = container.read(httpClientProvider);
  if (!api || !client || !isApiPictureAddress(address, api->baseAddress())) {
    // Called before this function returns, so the caller's state must be ready beforehand.
    done({});
    return;
  }
  HttpRequest request;
  request.url = QUrl(address, QUrl::StrictMode);
  request.timeoutMs = LP::kPictureTimeoutMs;
  request.headTimeoutMs = LP::kPictureTimeoutMs;
  request.maxBodyBytes = LP::kPictureMaxBytes;
  QPointer<QObject> guard(context);
  client->send(request, [guard, done = std::move(done)](const HttpResponse& response) {
    // The context may have been destroyed while the request ran; done is then not called.
    if (!guard) return;
    if (!response.ok() || response.body.size() > LP::kPictureMaxBytes) {
      done({});
      return;
    }
    // As a child of the context the watcher dies with it, so a decode that ends later reports to
    // nobody.
    auto* watcher = new QFutureWatcher<QImage>(guard);
    QObject::connect(watcher, &QFutureWatcherBase::finished, watcher, [watcher, done] {
      watcher->deleteLater();
      done(watcher->result());
    });
    // Set after connecting, so that finished cannot be missed.
    watcher->setFuture(
        QtConcurrent::run([bytes = response.body] { return decodeLinkPreviewPicture(bytes); }));
  });
}

}  // namespace nolvex
