#include "state/media/VideoThumbnail.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QObject>
#include <QPointer>
#include <QTemporaryDir>
#include <QtConcurrent/QtConcurrentRun>
#include <chrono>
#include <exception>
#include <memory>

#include "core/Clock.h"
#include "core/Diagnostics.h"
#include "core/cells/Container.h"
#include "platform/AppFolders.h"
#include "platform/MediaPlayer.h"
#include "platform/PlatformCells.h"
#include "state/attachments/AttachmentStore.h"
#include "state/notifications/AlertTimers.h"

namespace nolvex {
namespace {

constexpr std::chrono::milliseconds kThumbnailFrameWait{5000};
// How soon a grab that found no picture yet is tried again, within the wait above.
constexpr std::chrono::milliseconds kThumbnailGrabRetry{50};
const QString kThumbnailFilePrefix = QStringLiteral("ambient-thumb-");
// Readers decode the thumbnail by its content, so the name keeps the extension it always had.
const QString kThumbnailFileExtension = QStringLiteral(".png");

// The still format the player hands out.
QByteArray thumbnailJpegBytes(const QImage& frame) {
  if (frame.isNull()) return {};
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  if (!frame.save(&buffer, "JPG")) return {};
  return bytes;
}

// Writes a new file only: a name someone placed beforehand (a link into another folder above
// all) is refused rather than written through.
bool writeThumbnailFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) return false;
  const bool written = file.write(bytes) == bytes.size() && file.flush();
  file.close();
  if (!written) file.remove();
  return written;
}

// One capture from start to answer; it deletes itself once it has answered. Every report of the
// player only queues the next step, so the player is never released inside its own callback.
class VideoThumbnailCapture final : public QObject {
 public:
  VideoThumbnailCapture(Container& container, QObject* context,
                        std::function<void(std::optional<QString>)> done)
      : folders_(container.read(appFoldersProvider)),
        clock_(container.read(clockProvider)),
        timers_(container.read(alertTimersProvider)),
        context_(context),
        done_(std::move(done)) {}

  void start(std::unique_ptr<MediaSession> player, const QString& videoPath) {
    player_ = std::move(player);
    if (!player_) {
      later([this] { answer(std::nullopt); });
      return;
    }
    player_->onOpened([this](bool playable) {
      if (!playable) later([this] { answer(std::nullopt); });
    });
    player_->onVideoWidthChanged([this](int width) {
      if (width >= 1) later([this] { grab(); });
    });
    timeout_ =
        timers_->start(kThumbnailFrameWait, [this] { later([this] { answer(std::nullopt); }); });
    player_->open({videoPath}, MediaStart::Playing);
  }

 private:
  template <class F>
  void later(F step) {
    QMetaObject::invokeMethod(
        this,
        [this, step = std::move(step)] {
          if (finished_ || waiting_) return;
          try {
            step();
          } catch (const std::exception& error) {
            printDiagnostic(QStringLiteral("could not make a video thumbnail"),
                            QString::fromUtf8(error.what()));
            answer(std::nullopt);
          } catch (...) {
            printDiagnostic(QStringLiteral("could not make a video thumbnail"),
                            QStringLiteral("unknown error"));
            answer(std::nullopt);
          }
        },
        Qt::QueuedConnection);
  }

  void grab() {
    const QImage frame = player_->grabFrame();
    if (frame.isNull()) {
      // The size is known once the stream is opened, before its first frame is decoded; on a
      // busy machine that frame comes later, so the grab waits for it within the time-out.
      retry_ = timers_->start(kThumbnailGrabRetry, [this] { later([this] { grab(); }); });
      return;
    }
    const QByteArray bytes = thumbnailJpegBytes(frame);
    releasePlayer();
    if (bytes.isEmpty()) {
      answer(std::nullopt);
      return;
    }
    // A private folder of its own holds the stamped file, so captures at the same moment, in this
    // planner or another process, never meet, and the kept copy is still named after the stamp.
    auto folder = std::make_shared<QTemporaryDir>(
        QDir(QDir::tempPath()).filePath(kThumbnailFilePrefix + QStringLiteral("XXXXXX")));
    const QString milliseconds = QString::number(clock_->now().toMSecsSinceEpoch());
    const QString temporary =
        QDir(folder->path())
            .filePath(kThumbnailFilePrefix + milliseconds + kThumbnailFileExtension);
    if (!folder->isValid() || !writeThumbnailFile(temporary, bytes)) {
      printDiagnostic(QStringLiteral("could not make a video thumbnail"),
                      QStringLiteral("the temporary file could not be written"));
      answer(std::nullopt);
      return;
    }
    waiting_ = true;
    AttachmentStore::keep(*folders_, temporary, std::nullopt, this,
                          [this, temporary, folder](const QString& kept) {
                            // The store answers the source itself when it could not copy it;
                            // that file goes now, so there is nothing to point at.
                            const bool copied = kept != temporary && AttachmentStore::exists(kept);
                            (void)QtConcurrent::run([folder] { folder->remove(); });
                            waiting_ = false;
                            answer(copied ? std::optional<QString>(kept) : std::nullopt);
                          });
  }

  void releasePlayer() {
    timeout_.reset();
    retry_.reset();
    if (!player_) return;
    player_->close();
    player_.reset();
  }

  void answer(std::optional<QString> path) {
    if (finished_) return;
    finished_ = true;
    releasePlayer();
    if (context_ && done_) {
      try {
        done_(std::move(path));
      } catch (const std::exception& error) {
        printDiagnostic(QStringLiteral("a video thumbnail's receiver failed"),
                        QString::fromUtf8(error.what()));
      } catch (...) {
        printDiagnostic(QStringLiteral("a video thumbnail's receiver failed"),
                        QStringLiteral("unknown error"));
      }
    }
    deleteLater();
  }

  std::shared_ptr<const AppFolders> folders_;
  std::shared_ptr<const Clock> clock_;
  std::shared_ptr<AlertTimers> timers_;
  QPointer<QObject> context_;
  std::function<void(std::optional<QString>)> done_;
  std::unique_ptr<MediaSession> player_;
  std::unique_ptr<PendingTimer> timeout_;
  std::unique_ptr<PendingTimer> retry_;
  // The copy is under way; the player's late reports and the time-out no longer count.
  bool waiting_ = false;
  bool finished_ = false;
};

}  // namespace

void captureVideoThumbnail(Container& container, const QString& videoPath, QObject* context,
                           std::function<void(std::optional<QString>)> done) {
  auto* capture = new VideoThumbnailCapture(container, context, std::move(done));
  std::unique_ptr<MediaSession> player;
  try {
    player = platformPlugin<MediaPlayer>(container)->createSession();
  } catch (const std::exception& error) {
    printDiagnostic(QStringLiteral("could not make a video thumbnail"),
                    QString::fromUtf8(error.what()));
  }
  capture->start(std::move(player), videoPath);
}

}  // namespace nolvex
