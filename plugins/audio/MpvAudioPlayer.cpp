#include "audio/MpvAudioPlayer.h"

#include <mpv/client.h>

#include <QFile>
#include <QTemporaryFile>
#include <algorithm>
#include <clocale>
#include <cmath>
#include <exception>
#include <utility>
#include <vector>

#include "audio/MpvOptions.h"
#include "audio/PlayableFile.h"
#include "core/Diagnostics.h"

namespace nolvex::plugins {

namespace {

enum MpvObserved : uint64_t {
  observedDuration = 1,
  observedPosition,
  observedPause,
  observedEofReached
};

void wakeMpvPlayer(void* data);

}  // namespace

std::unique_ptr<MpvAudioPlayer> MpvAudioPlayer::create(const QString& audioOutput) {
  // libmpv reads and prints numbers with the C library and refuses any other numeric locale.
  std::setlocale(LC_NUMERIC, "C");
  mpv_handle* mpv = mpv_create();
  if (!mpv) {
    printDiagnostic(QStringLiteral("audio player unavailable"),
                    QStringLiteral("libmpv could not start"));
    return nullptr;
  }
  // No video and no picture for a sound; the player leaves the file at its end.
  // The player stays on the file at its end, so that playing it again needs no new load.
  const MpvOptionList audioOnly = {{"vo", "null"},       {"vid", "no"},           {"idle", "yes"},
                                   {"keep-open", "yes"}, {"audio-display", "no"}};
  if (!applyMpvOptions(mpv, QStringLiteral("audio player unavailable"), audioOnly, audioOutput)) {
    mpv_terminate_destroy(mpv);
    return nullptr;
  }
  if (const int code = mpv_initialize(mpv); code < 0) {
    printDiagnostic(QStringLiteral("audio player unavailable"),
                    QString::fromUtf8(mpv_error_string(code)));
    mpv_terminate_destroy(mpv);
    return nullptr;
  }
  return std::unique_ptr<MpvAudioPlayer>(new MpvAudioPlayer(mpv));
}

MpvAudioPlayer::MpvAudioPlayer(mpv_handle* handle)
    : mpv_(handle), mainLoop_(std::make_unique<QObject>()) {
  mpv_observe_property(mpv_, observedDuration, "duration", MPV_FORMAT_DOUBLE);
  mpv_observe_property(mpv_, observedPosition, "time-pos", MPV_FORMAT_DOUBLE);
  mpv_observe_property(mpv_, observedPause, "pause", MPV_FORMAT_FLAG);
  mpv_observe_property(mpv_, observedEofReached, "eof-reached", MPV_FORMAT_FLAG);
  // Each load waits here while the length is read: where the file then fails (no audio device)
  // its length would be gone before the observed property was ever reported.
  mpv_hook_add(mpv_, 0, "on_preloaded", 0);
  mpv_set_wakeup_callback(mpv_, wakeMpvPlayer, this);
}

MpvAudioPlayer::~MpvAudioPlayer() {
  // Once this returns mpv calls no more wake-ups; those already queued die with mainLoop_.
  mpv_set_wakeup_callback(mpv_, nullptr, nullptr);
  mpv_terminate_destroy(mpv_);
}

namespace {

void wakeMpvPlayer(void* data) {
  auto* player = static_cast<MpvAudioPlayer*>(data);
  // Runs on one of mpv's threads: the events are read on the main loop.
  player->queueDrain();
}

}  // namespace

void MpvAudioPlayer::queueDrain() {
  QMetaObject::invokeMethod(
      mainLoop_.get(), [this] { drainEvents(); }, Qt::QueuedConnection);
}

void MpvAudioPlayer::drainEvents() {
  while (true) {
    const mpv_event* event = mpv_wait_event(mpv_, 0);
    if (!event || event->event_id == MPV_EVENT_NONE) return;
    try {
      handle(*event);
    } catch (const std::exception& error) {
      printDiagnostic(QStringLiteral("audio player event failed"), QString::fromUtf8(error.what()));
    } catch (...) {
      printDiagnostic(QStringLiteral("audio player event failed"), QStringLiteral("unknown error"));
    }
  }
}

void MpvAudioPlayer::handle(const mpv_event& event) {
  switch (event.event_id) {
    case MPV_EVENT_PROPERTY_CHANGE: {
      const auto* property = static_cast<const mpv_event_property*>(event.data);
      if (event.reply_userdata == observedDuration && property->format == MPV_FORMAT_DOUBLE) {
        learnDuration(std::llround(*static_cast<const double*>(property->data) * 1000.0));
      } else if (event.reply_userdata == observedPosition &&
                 property->format == MPV_FORMAT_DOUBLE && !atEnd_) {
        setPosition(std::llround(*static_cast<const double*>(property->data) * 1000.0));
      } else if (event.reply_userdata == observedEofReached &&
                 property->format == MPV_FORMAT_FLAG && loaded_) {
        // Kept open at the end: reported as before, the place back at the start.
        const bool reached = *static_cast<const int*>(property->data) != 0;
        if (reached && !atEnd_) {
          atEnd_ = true;
          setPosition(0);
          setState(PlayerState::Completed);
          if (onEnd_) onEnd_();
        } else if (!reached && !atEnd_ && state_ == PlayerState::Completed) {
          // Played again from the end: the pause flag may not have changed on the way.
          int paused = 1;
          mpv_get_property(mpv_, "pause", MPV_FORMAT_FLAG, &paused);
          if (!paused) setState(PlayerState::Playing);
        }
      } else if (event.reply_userdata == observedPause && property->format == MPV_FORMAT_FLAG &&
                 loaded_ && !atEnd_) {
        setState(*static_cast<const int*>(property->data) ? PlayerState::Paused
                                                          : PlayerState::Playing);
      }
      return;
    }
    case MPV_EVENT_HOOK: {
      const auto* hook = static_cast<const mpv_event_hook*>(event.data);
      double seconds = 0;
      const bool known =
          mpv_get_property(mpv_, "duration", MPV_FORMAT_DOUBLE, &seconds) >= 0 && seconds > 0;
      mpv_hook_continue(mpv_, hook->id);
      if (known) learnDuration(std::llround(seconds * 1000.0));
      return;
    }
    case MPV_EVENT_FILE_LOADED: {
      loaded_ = true;
      if (const auto length = std::exchange(pendingDurationMs_, std::nullopt)) {
        reportDuration(*length);
      }
      atEnd_ = false;
      if (seekOnLoad_) {
        const qint64 at = *std::exchange(seekOnLoad_, std::nullopt);
        seek(at);
      }
      int paused = 1;
      mpv_get_property(mpv_, "pause", MPV_FORMAT_FLAG, &paused);
      if (!paused) setState(PlayerState::Playing);
      return;
    }
    case MPV_EVENT_END_FILE: {
      const auto* ended = static_cast<const mpv_event_end_file*>(event.data);
      loaded_ = false;
      atEnd_ = false;
      setPosition(0);
      // A file that failed before it loaded still tells its length.
      if (const auto length = std::exchange(pendingDurationMs_, std::nullopt)) {
        if (ended->reason == MPV_END_FILE_REASON_ERROR) reportDuration(*length);
      }
      if (ended->reason == MPV_END_FILE_REASON_EOF) {
        setState(PlayerState::Completed);
        if (onEnd_) onEnd_();
      } else {
        // Loading a source only for its length may fail for want of an audio output; that is
        // said once the user asks to hear it.
        if (ended->reason == MPV_END_FILE_REASON_ERROR && playRequested_) {
          printDiagnostic(QStringLiteral("could not play audio"),
                          QString::fromUtf8(mpv_error_string(ended->error)));
        }
        setState(PlayerState::Stopped);
      }
      return;
    }
    default:
      return;
  }
}

void MpvAudioPlayer::learnDuration(qint64 durationMs) {
  // Told once the file has loaded, so that what the listener asks in turn (a seek, a play) meets
  // a loaded file.
  if (loaded_) {
    reportDuration(durationMs);
  } else {
    pendingDurationMs_ = durationMs;
  }
}

void MpvAudioPlayer::reportDuration(qint64 durationMs) {
  if (durationMs == durationMs_) return;
  durationMs_ = durationMs;
  if (onDuration_) onDuration_(durationMs);
}

void MpvAudioPlayer::setState(PlayerState state) {
  if (state == state_) return;
  state_ = state;
  if (onState_) onState_(state);
}

void MpvAudioPlayer::setPosition(qint64 positionMs) {
  if (positionMs == positionMs_) return;
  positionMs_ = positionMs;
  if (onPosition_) onPosition_(positionMs);
}

void MpvAudioPlayer::command(std::initializer_list<const char*> words) {
  std::vector<const char*> args(words);
  args.push_back(nullptr);
  if (const int code = mpv_command_async(mpv_, 0, args.data()); code < 0) {
    printDiagnostic(QStringLiteral("audio player command failed"),
                    QString::fromUtf8(mpv_error_string(code)));
  }
}

Status MpvAudioPlayer::setSource(const AudioSource& source) {
  QString path = source.path;
  if (source.kind != AudioSourceKind::File) {
    QByteArray bytes = source.bytes;
    if (source.kind == AudioSourceKind::Asset) {
      QFile asset(source.path);
      if (!asset.open(QIODevice::ReadOnly)) {
        printDiagnostic(QStringLiteral("could not read a sound"), asset.errorString());
        return Status::failure(asset.errorString());
      }
      bytes = asset.readAll();
    }
    auto file = std::make_unique<QTemporaryFile>();
    if (!file->open() || file->write(bytes) != bytes.size() || !file->flush()) {
      printDiagnostic(QStringLiteral("could not hold a sound"), file->errorString());
      return Status::failure(file->errorString());
    }
    path = file->fileName();
    bytesFile_ = std::move(file);
  }
  const std::optional<QString> url = playableFileUrl(path);
  if (!url) {
    printDiagnostic(QStringLiteral("refused an audio source"),
                    QStringLiteral("not a regular local file"));
    url_.reset();
    return Status::failure(QStringLiteral("not a regular local file"));
  }
  // The same file again keeps its place, so Play after Pause goes on where it was.
  if (url == url_ && loaded_) return Status::success();
  url_ = url;
  seekOnLoad_.reset();
  pendingDurationMs_.reset();
  durationMs_ = 0;
  setPosition(0);
  load(true);
  return Status::success();
}

void MpvAudioPlayer::load(bool paused) {
  if (!url_) return;
  playRequested_ = !paused;
  mpv_set_property_string(mpv_, "pause", paused ? "yes" : "no");
  const QByteArray url = url_->toUtf8();
  command({"loadfile", url.constData(), "replace"});
}

void MpvAudioPlayer::play() {
  if (!url_) return;
  if (loaded_) {
    playRequested_ = true;
    // Played to its end, the source starts again from the beginning.
    if (atEnd_) {
      atEnd_ = false;
      command({"seek", "0", "absolute"});
    }
    mpv_set_property_string(mpv_, "pause", "no");
  } else {
    load(false);
  }
}

void MpvAudioPlayer::pause() {
  if (loaded_) mpv_set_property_string(mpv_, "pause", "yes");
}

void MpvAudioPlayer::resume() {
  play();
}

void MpvAudioPlayer::stop() {
  seekOnLoad_.reset();
  if (loaded_) command({"stop"});
}

void MpvAudioPlayer::seek(qint64 positionMs) {
  if (!loaded_) {
    // The length may be known before the file has loaded: the place waits for the load.
    if (url_) seekOnLoad_ = positionMs;
    return;
  }
  atEnd_ = false;
  const QByteArray seconds = QByteArray::number(static_cast<double>(positionMs) / 1000.0, 'f', 3);
  command({"seek", seconds.constData(), "absolute"});
}

void MpvAudioPlayer::setVolume(double volume) {
  double percent = std::clamp(volume, 0.0, 1.0) * 100.0;
  mpv_set_property(mpv_, "volume", MPV_FORMAT_DOUBLE, &percent);
}

void MpvAudioPlayer::setLooping(bool loop) {
  mpv_set_property_string(mpv_, "loop-file", loop ? "inf" : "no");
}

void MpvAudioPlayer::onStateChanged(std::function<void(PlayerState)> handler) {
  onState_ = std::move(handler);
}
void MpvAudioPlayer::onDurationChanged(std::function<void(qint64)> handler) {
  onDuration_ = std::move(handler);
}
void MpvAudioPlayer::onPositionChanged(std::function<void(qint64)> handler) {
  onPosition_ = std::move(handler);
}
void MpvAudioPlayer::onEndOfFile(std::function<void()> handler) {
  onEnd_ = std::move(handler);
}

}  // namespace nolvex::plugins
