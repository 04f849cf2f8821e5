/*
 * Resolves an image reference to a location, fetches its bytes from disk or over https, and
 * decodes them. Both routes end in decodeThemeImage(), and a failure along the way yields a null
 * image.
 */
#include "theme/ThemeImageSource.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QUrl>
#include <stdexcept>

namespace nolvex {
namespace {

// 67,108,864 pixels, or 256 MiB at four bytes each.
constexpr qint64 kMaxDecodedPixels = 8192LL * 8192LL;
// Local files are held to this limit as well.
constexpr qint64 kMaxDownloadBytes = 16LL * 1024 * 1024;
constexpr int kDownloadTimeoutMs = 15000;

QImage readLocal(const QString& path, std::optional<int> decodeWidth) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxDownloadBytes) return {};
  return decodeThemeImage(file.readAll(), decodeWidth);
}

}  // namespace

ThemeImageSource toProvider(const ThemeImageRef& ref) {
  // The ":/" prefix names a Qt resource, which QFile opens like a file, so assets and files share
  // readLocal().
  if (ref.asset) return {ThemeImageSource::Kind::asset, QStringLiteral(":/") + *ref.asset};
  if (ref.file) return {ThemeImageSource::Kind::file, *ref.file};
  if (ref.url) return {ThemeImageSource::Kind::url, *ref.url};
  throw std::logic_error("toProvider() called on an unset ThemeImageRef");
}

QImage decodeThemeImage(const QByteArray& bytes, std::optional<int> decodeWidth) {
  QByteArray data = bytes;
  QBuffer buffer(&data);
  QImageReader reader(&buffer);
  // The size is asked for before decoding, so an oversized picture is refused without allocating
  // its pixels. The limit applies to the original size even when scaling is requested.
  const QSize size = reader.size();
  if (!size.isValid() || qint64(size.width()) * size.height() > kMaxDecodedPixels) return {};
  if (decodeWidth && *decodeWidth > 0 && *decodeWidth < size.width()) {
    // Only shrinks: 4000x3000 at width 1000 becomes 1000x750. A 5000x2 picture at width 100 would
    // get height 0, hence the minimum of 1.
    reader.setScaledSize(
        QSize(*decodeWidth, std::max(1, size.height() * *decodeWidth / size.width())));
  }
  return reader.read();
}

void loadThemeImage(const ThemeImageSource& source, std::optional<int> decodeWidth,
                    const std::shared_ptr<HttpClient>& client, std::function<void(QImage)> done) {
  if (source.kind != ThemeImageSource::Kind::url) {
    // For assets and files done runs before this function returns, so callers must be ready for it
    // by then.
    done(readLocal(source.location, decodeWidth));
    return;
  }
  const QUrl url(source.location);
  if (!client || url.scheme() != QLatin1String("https")) {
    done({});
    return;
  }
  HttpRequest request;
  request.url = url;
  request.timeoutMs = kDownloadTimeoutMs;
  request.maxBodyBytes = kMaxDownloadBytes;
  client->send(request, [decodeWidth, done = std::move(done)](const HttpResponse& response) {
    const bool usable = response.ok() && response.body.size() <= kMaxDownloadBytes;
    done(usable ? decodeThemeImage(response.body, decodeWidth) : QImage());
  });
}

}  // namespace nolvex
