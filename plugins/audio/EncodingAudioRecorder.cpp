/*
 * Records from a capture source into an AAC file, leaving encoding to a worker thread. start()
 * opens the file on the calling thread, then each chunk of samples is queued to the worker; stop()
 * queues the finishing step behind them and reports the path back on the application's thread. The
 * queued steps share ownership of the session, so it outlives the recorder's own pointer to it.
 */
#include "audio/EncodingAudioRecorder.h"

#include <QCoreApplication>
#include <QFile>
#include <QThread>
#include <atomic>
#include <exception>

#include "audio/AacFileEncoder.h"
#include "audio/PcmCapture.h"
#include "core/Diagnostics.h"

namespace nolvex::plugins {

struct EncodingAudioRecorder::Session {
  QString path;
  AacFileEncoder encoder;
  // Set by the worker when a write failed; the rest of the recording is dropped.
  std::atomic<bool> failed = false;
};

namespace {

void onEncoderThread(QObject* worker, std::function<void()> step) {
  QMetaObject::invokeMethod(worker, std::move(step), Qt::QueuedConnection);
}

}  // namespace

EncodingAudioRecorder::EncodingAudioRecorder(std::shared_ptr<PcmCapture> capture)
    : capture_(std::move(capture)), thread_(new QThread), worker_(new QObject) {
  thread_->setObjectName(QStringLiteral("audio encoder"));
  worker_->moveToThread(thread_);
  thread_->start();
}

EncodingAudioRecorder::~EncodingAudioRecorder() {
  // Queues the finishing step, which the wait below lets complete before the thread ends.
  if (session_) stop([](const QString&) {});
  // Quitting from the worker runs after every step queued before it.
  QThread* thread = thread_;
  onEncoderThread(worker_, [thread] { thread->quit(); });
  thread_->wait();
  // Deleting the worker from this thread is allowed only once its own thread has ended.
  delete worker_;
  delete thread_;
}

Status EncodingAudioRecorder::start(const QString& filePath, const RecordingSettings& settings) {
  if (session_) return Status::failure(QStringLiteral("already recording"));
  if (settings.encoding != AudioEncoding::aacLc) {
    return Status::failure(QStringLiteral("unsupported encoding"));
  }
  if (!capture_->hasMicrophone()) return Status::failure(QString::fromLatin1(kNoMicrophone));
  auto session = std::make_shared<Session>();
  session->path = filePath;
  // Opened before capture starts, so a bad path or setting is returned to the caller and no write
  // can come before the header.
  const Status opened = session->encoder.open(
      filePath, AacFileSettings{settings.sampleRate, settings.channels, settings.bitRate});
  if (!opened) {
    QFile::remove(filePath);
    return opened;
  }
  QObject* worker = worker_;
  const Status started = capture_->start(
      settings.sampleRate, settings.channels,
      [worker, session](QByteArrayView pcm) {
        // The view does not own its samples, so they are copied for a step that runs later.
        onEncoderThread(worker, [session, bytes = pcm.toByteArray()] {
          if (session->failed) return;
          if (const Status written = session->encoder.write(bytes); !written) {
            session->failed = true;
            printDiagnostic(QStringLiteral("could not encode the recording"), written.error());
          }
        });
      },
      [](const QString& error) { printDiagnostic(QStringLiteral("recording stopped"), error); });
  if (!started) {
    session.reset();
    QFile::remove(filePath);
    return started;
  }
  session_ = std::move(session);
  return Status::success();
}

void EncodingAudioRecorder::stop(std::function<void(const QString& path)> done) {
  if (!session_) {
    done({});
    return;
  }
  // Capture is stopped before the finishing step is queued, so that chunks already queued are
  // encoded first.
  capture_->stop();
  std::shared_ptr<Session> session = std::move(session_);
  session_.reset();
  onEncoderThread(worker_, [session, done = std::move(done)]() mutable {
    // A recording stopped before any full sample frame arrived counts 0 frames: its file is
    // removed and done gets an empty path.
    bool kept = !session->failed && session->encoder.framesWritten() > 0;
    const Status finished = session->encoder.finish();
    if (!finished) {
      printDiagnostic(QStringLiteral("could not finish the recording"), finished.error());
      kept = false;
    }
    if (!kept) QFile::remove(session->path);
    const QString path = kept ? session->path : QString();
    // The callback is queued to the application object's thread, so it never runs on the encoder
    // thread.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [path, done = std::move(done)] {
          // An exception must not escape into Qt's event loop, which does not support it.
          try {
            done(path);
          } catch (const std::exception& error) {
            printDiagnostic(QStringLiteral("could not take the recording"),
                            QString::fromUtf8(error.what()));
          }
        },
        Qt::QueuedConnection);
  });
}

}  // namespace nolvex::plugins
