/*
 * Answers requests for preview images from two maps: one of finished images by key, one of
 * callbacks waiting for an image still being made. A request first goes through keptOrAwaited;
 * only the first one for a key starts the work, and later ones join its queue. Every result comes
 * back through deliverThemePreview, which keeps the image and answers the queue. The maps have no
 * lock, so they are to be touched from the interface thread only, while the workers just compute
 * and return an image.
 */
#include "widgets/settings/ThemeCardPreviews.h"

#include <QFile>
#include <QFutureWatcher>
#include <QHash>
#include <QPointer>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>
#include <memory>
#include <utility>
#include <vector>

#include "core/cells/Container.h"
#include "platform/PlatformCells.h"
#include "theme/ThemeImageSource.h"
#include "theme/ThemePack.h"
#include "widgets/hero/LiveThemeScene.h"
#include "widgets/scenes/LiveScenePainter.h"

namespace nolvex {

namespace {

// 16 MiB, checked before the file is read, so a larger one never gets into memory.
constexpr qint64 kLargestThemePictureBytes = 16LL * 1024 * 1024;

using PreviewWaiters = std::vector<std::pair<QPointer<QObject>, std::function<void(QImage)>>>;

QHash<QString, QImage>& keptPreviews() {
  static QHash<QString, QImage> previews;
  return previews;
}

QHash<QString, std::shared_ptr<PreviewWaiters>>& pendingPreviews() {
  static QHash<QString, std::shared_ptr<PreviewWaiters>> pending;
  return pending;
}

// Previews are made two at a time at a low priority, so a card full of them never crowds out the
// interface thread while it lays out and paints.
QThreadPool& themePreviewPool() {
  // Built on first use and never deleted, so no destructor runs at exit to wait for previews still
  // in the making.
  static QThreadPool* pool = [] {
    auto* made = new QThreadPool;
    made->setMaxThreadCount(2);
    made->setThreadPriority(QThread::LowPriority);
    return made;
  }();
  return *pool;
}

// A null image stands for a file that cannot be opened or is too large, and it is passed on like
// any other result.
QImage decodeLocalThemePicture(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly) || file.size() > kLargestThemePictureBytes) return {};
  return decodeThemeImage(file.readAll(), kThemeCardDecodeWidth);
}

QImage paintThemeSceneFrame(LiveSceneKind kind, QSize size, qreal ratio) {
  // The frame is made in device pixels: 168 x 64 at a ratio of 1.5 is 252 x 96. Setting the ratio
  // below lets it be drawn at its logical size again.
  QImage frame((QSizeF(size) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
  if (frame.isNull()) return frame;
  frame.setDevicePixelRatio(ratio);
  LiveScenePainter(kind, true, true).paintInto(frame, LiveThemeScene::kStartClock, {});
  return frame;
}

// The image is kept and the queue taken off the map before any callback runs, so a callback that
// asks for the same key again gets the image at once. A null image is kept as well, so a failed
// one is not tried again until the previews are forgotten.
void deliverThemePreview(const QString& key, const QImage& preview) {
  keptPreviews().insert(key, preview);
  const std::shared_ptr<PreviewWaiters> waiters = pendingPreviews().take(key);
  if (!waiters) return;
  for (auto& [receiver, done] : *waiters) {
    // The pointer has turned null if the receiver was destroyed meanwhile, and its callback is
    // then skipped.
    if (receiver) done(preview);
  }
}

// The kept preview of key; else none, with done queued for when it is made. Answers true in
// `first` when nobody had asked for it yet, so the caller starts making it.
std::optional<QImage> keptOrAwaited(const QString& key, QObject* receiver,
                                    std::function<void(QImage)> done, bool& first) {
  first = false;
  if (const auto kept = keptPreviews().constFind(key); kept != keptPreviews().constEnd()) {
    return *kept;
  }
  // Looking up a key nobody has asked for inserts a null pointer, and that null marks the first
  // request.
  auto& waiters = pendingPreviews()[key];
  first = waiters == nullptr;
  if (first) waiters = std::make_shared<PreviewWaiters>();
  waiters->emplace_back(QPointer<QObject>(receiver), std::move(done));
  return std::nullopt;
}

void makeInPool(const QString& key, std::function<QImage()> make) {
  auto* watcher = new QFutureWatcher<QImage>;
  // Connected before setFuture, so that even a very quick job cannot finish unheard. The handler
  // runs on the thread that made the watcher, which brings the result back from the pool.
  QObject::connect(watcher, &QFutureWatcher<QImage>::finished, watcher, [watcher, key] {
    deliverThemePreview(key, watcher->result());
    watcher->deleteLater();
  });
  watcher->setFuture(QtConcurrent::run(&themePreviewPool(), std::move(make)));
}

}  // namespace

std::optional<QImage> themeCardPicture(Container& container, const ThemeImageRef& ref,
                                       QObject* receiver, std::function<void(QImage)> done) {
  const ThemeImageSource source = toProvider(ref);
  // Made from the source and not from the pack, so packs that share a picture share one decode.
  const QString key = QStringLiteral("picture:%1:%2")
                          .arg(static_cast<int>(source.kind))
                          .arg(source.location);
  bool first = false;
  std::optional<QImage> kept = keptOrAwaited(key, receiver, std::move(done), first);
  // Done if the image is kept, or if an earlier request is already making it.
  if (kept || !first) return kept;
  if (source.kind == ThemeImageSource::Kind::url) {
    loadThemeImage(source, kThemeCardDecodeWidth, container.read(httpClientProvider),
                   [key](QImage picture) { deliverThemePreview(key, picture); });
    return std::nullopt;
  }
  const QString path = source.location;
  makeInPool(key, [path] { return decodeLocalThemePicture(path); });
  return std::nullopt;
}

std::optional<QImage> themeCardSceneFrame(const QString& packId, LiveSceneKind kind, QSize size,
                                          qreal ratio, QObject* receiver,
                                          std::function<void(QImage)> done) {
  // Size and pixel ratio are part of the key, because a frame fits only the preview it was painted
  // for; each new card width makes another entry.
  const QString key = QStringLiteral("scene:%1:%2x%3@%4")
                          .arg(packId)
                          .arg(size.width())
                          .arg(size.height())
                          .arg(ratio);
  bool first = false;
  std::optional<QImage> kept = keptOrAwaited(key, receiver, std::move(done), first);
  if (kept || !first) return kept;
  makeInPool(key, [kind, size, ratio] { return paintThemeSceneFrame(kind, size, ratio); });
  return std::nullopt;
}

// Leaves the waiting requests alone: a preview still being made answers its callbacks and is then
// kept.
void forgetThemeCardPreviews() { keptPreviews().clear(); }

}  // namespace nolvex
