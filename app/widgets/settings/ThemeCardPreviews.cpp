#include "widgets/settings/ThemeCardPreviews.h"

#include <QFile>
#include <QFutureWatcher>
#include <QHash>
#include <QPointer>
#include <QtConcurrent/QtConcurrentRun>
#include <memory>
#include <vector>

#include "core/cells/Container.h"
#include "platform/PlatformCells.h"
#include "theme/ThemeImageSource.h"
#include "theme/ThemePack.h"
#include "widgets/hero/LiveThemeScene.h"
#include "widgets/scenes/LiveScenePainter.h"

namespace nolvex {

namespace {

struct PendingPicture {
  std::vector<std::pair<QPointer<QObject>, std::function<void(QImage)>>> waiting;
};

QHash<QString, QImage>& keptPictures() {
  static QHash<QString, QImage> pictures;
  return pictures;
}

QHash<QString, std::shared_ptr<PendingPicture>>& pendingPictures() {
  static QHash<QString, std::shared_ptr<PendingPicture>> pending;
  return pending;
}

QHash<QString, QImage>& keptFrames() {
  static QHash<QString, QImage> frames;
  return frames;
}

constexpr qint64 kLargestThemePictureBytes = 16LL * 1024 * 1024;

QImage decodeLocalThemePicture(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly) || file.size() > kLargestThemePictureBytes) return {};
  return decodeThemeImage(file.readAll(), kThemeCardDecodeWidth);
}

void deliverThemePicture(const QString& key, const QImage& picture) {
  keptPictures().insert(key, picture);
  const std::shared_ptr<PendingPicture> pending = pendingPictures().take(key);
  if (!pending) return;
  for (auto& [receiver, done] : pending->waiting) {
    if (receiver) done(picture);
  }
}

}  // namespace

std::optional<QImage> themeCardPicture(Container& container, const ThemeImageRef& ref,
                                       QObject* receiver, std::function<void(QImage)> done) {
  const ThemeImageSource source = toProvider(ref);
  const QString key = QString::number(static_cast<int>(source.kind)) + QLatin1Char(':') +
                      source.location;
  if (const auto kept = keptPictures().constFind(key); kept != keptPictures().constEnd()) {
    return *kept;
  }
  auto& pending = pendingPictures()[key];
  const bool started = pending != nullptr;
  if (!started) pending = std::make_shared<PendingPicture>();
  pending->waiting.emplace_back(QPointer<QObject>(receiver), std::move(done));
  if (started) return std::nullopt;
  if (source.kind == ThemeImageSource::Kind::url) {
    loadThemeImage(source, kThemeCardDecodeWidth, container.read(httpClientProvider),
                   [key](QImage picture) { deliverThemePicture(key, picture); });
    return std::nullopt;
  }
  auto* watcher = new QFutureWatcher<QImage>;
  QObject::connect(watcher, &QFutureWatcher<QImage>::finished, watcher, [watcher, key] {
    deliverThemePicture(key, watcher->result());
    watcher->deleteLater();
  });
  watcher->setFuture(QtConcurrent::run(decodeLocalThemePicture, source.location));
  return std::nullopt;
}

const QImage& themeCardSceneFrame(const QString& packId, LiveSceneKind kind, QSize size,
                                  qreal ratio) {
  const QString key = QStringLiteral("%1:%2x%3@%4")
                          .arg(packId)
                          .arg(size.width())
                          .arg(size.height())
                          .arg(ratio);
  auto kept = keptFrames().find(key);
  if (kept == keptFrames().end()) {
    QImage frame((QSizeF(size) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    frame.setDevicePixelRatio(ratio);
    if (!frame.isNull()) {
      LiveScenePainter(kind, true, true).paintInto(frame, LiveThemeScene::kStartClock, {});
    }
    kept = keptFrames().insert(key, frame);
  }
  return *kept;
}

void forgetThemeCardPreviews() {
  keptPictures().clear();
  keptFrames().clear();
}

}  // namespace nolvex
