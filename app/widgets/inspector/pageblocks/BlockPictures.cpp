/*
 * Turns a stored path into a decoded picture without holding up the main thread, and shares one
 * result among the views that want it. A request is answered from the finished pictures, joined to
 * a decode already running for the same key, or made to start a new one on the thread pool. When a
 * decode ends, its picture is stored first and the waiting callbacks run afterwards, so a callback
 * that asks again finds it. The worker gets copies of the path and height and touches neither map.
 */
#include "widgets/inspector/pageblocks/BlockPictures.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QImageReader>
#include <QtConcurrent/QtConcurrentRun>
#include <algorithm>
#include <cmath>
#include <exception>

#include "core/Diagnostics.h"
#include "widgets/inspector/pageblocks/MediaBlockStyle.h"

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace nolvex {

namespace MS = MediaBlockStyle;

namespace {

// Opens the path for reading only when it is a regular file. The check is made on the opened
// handle, and the open itself never waits, so a pipe or a device named by a page cannot hold the
// worker.
bool openRegularPictureFile(const QString& path, QFile& file) {
#ifdef Q_OS_UNIX
  const QByteArray encoded = QFile::encodeName(path);
  const int handle = ::open(encoded.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (handle < 0) return false;
  struct stat status {};
  if (::fstat(handle, &status) != 0 || !S_ISREG(status.st_mode)) {
    ::close(handle);
    return false;
  }
  // Once this open succeeds the QFile owns the handle and closes it; after a failure closing is
  // still up to this function.
  if (!file.open(handle, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
    ::close(handle);
    return false;
  }
  return true;
#else
  if (!QFileInfo(path).isFile()) return false;
  file.setFileName(path);
  return file.open(QIODevice::ReadOnly);
#endif
}

}  // namespace

BlockPictureFile lookUpBlockPicture(const QString& path) {
  if (path.trimmed().isEmpty()) return {};
  const QFileInfo info(path);
  if (!info.isFile()) return {};
  return {true, info.lastModified().toMSecsSinceEpoch()};
}

QImage decodeBlockPicture(const QString& path, int height) {
  QFile file;
  if (height <= 0 || !openRegularPictureFile(path, file)) return {};
  QImageReader reader(&file);
  reader.setAllocationLimit(MS::kPictureAllocationLimitMb);
  reader.setAutoTransform(true);
  const QSize full = reader.size();
  if (full.isValid() && full.height() > height) {
    // A 4000 × 3000 picture at height 300 is read at 400 × 300. The lower bound of 1 matters for
    // very narrow ones: 10 × 9000 would round to a width of 0.
    const int width = std::max(1, int(std::lround(double(full.width()) * height / full.height())));
    reader.setScaledSize(QSize(width, height));
  }
  QImage image = reader.read();
  // The reader's size is the one before the metadata turn, so a turned picture can still be too
  // high: 400 × 300 comes out as 300 × 400 and is scaled here to 225 × 300.
  if (!image.isNull() && image.height() > height) {
    image = image.scaledToHeight(height, Qt::SmoothTransformation);
  }
  return image;
}

QString BlockPictureKey::text() const {
  // The path goes last because it may itself contain the separator; the two numbers cannot, so
  // different keys never give the same text.
  return QString::number(height) + u'|' + QString::number(modifiedMs) + u'|' + path;
}

BlockPictureCache::BlockPictureCache() : done_(MS::kPictureCacheKilobytes) {}

BlockPictureCache::~BlockPictureCache() = default;

std::optional<QImage> BlockPictureCache::picture(const BlockPictureKey& key, QObject* context,
                                                 std::function<void()> ready) {
  const QString text = key.text();
  if (const QImage* found = done_.object(text)) return *found;
  auto waiting = pending_.find(text);
  if (waiting != pending_.end()) {
    waiting->push_back({context, std::move(ready)});
    return std::nullopt;
  }
  // The entry is made before the decode starts, so a later request for this key joins it instead
  // of decoding again.
  pending_[text].push_back({context, std::move(ready)});
  ++decodesStarted_;
  auto* watcher = new QFutureWatcher<QImage>(this);
  connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, text] {
    watcher->deleteLater();
    finish(text, watcher->result());
  });
  watcher->setFuture(QtConcurrent::run([path = key.path, height = key.height] {
    // A failure ends as a null picture, so the waiters are still called.
    try {
      return decodeBlockPicture(path, height);
    } catch (const std::exception& error) {
      printDiagnostic(QStringLiteral("a picture could not be decoded"),
                      QString::fromUtf8(error.what()));
      return QImage();
    }
  }));
  return std::nullopt;
}

void BlockPictureCache::finish(const QString& key, const QImage& image) {
  // A picture dearer than the whole cache still goes in (alone), so its views find it.
  const qsizetype kilobytes =
      std::clamp<qsizetype>(image.sizeInBytes() / 1024, 1, done_.maxCost());
  // The cost is in kilobytes: 800 × 600 at 4 bytes a pixel costs 1875. A null picture costs 1 and
  // is kept too, so a failed decode is not repeated while it stays cached.
  done_.insert(key, new QImage(image), kilobytes);
  // The waiters are taken out before they are called, since a callback may ask for another picture
  // and change the map.
  const std::vector<Waiter> waiters = pending_.take(key);
  for (const Waiter& waiter : waiters) {
    if (!waiter.context || !waiter.ready) continue;
    try {
      waiter.ready();
    } catch (const std::exception& error) {
      printDiagnostic(QStringLiteral("a picture's view failed"), QString::fromUtf8(error.what()));
    }
  }
}

const Cell<std::shared_ptr<BlockPictureCache>> blockPicturesProvider{
    "blockPicturesProvider",
    [](Ref&) -> std::shared_ptr<BlockPictureCache> { return std::make_shared<BlockPictureCache>(); }};

}  // namespace nolvex
