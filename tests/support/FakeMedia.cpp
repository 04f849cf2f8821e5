/*
 * Plays a media session from a shared log instead of a real player. Calls from the code under test
 * are written to the log and queries are answered from it, while the test uses the log's report
 * functions to fire the handlers stored there. The player and the session both hold the log, so it
 * can still be read after the session is destroyed. Handlers run synchronously inside the
 * reporting call, and stay silent once a close has been recorded.
 */
#include "support/FakeMedia.h"

#include <QWidget>

namespace nolvex::testing {

// The length is stored before the handler runs, so a handler asking durationMs() already gets it.
// A length of 5000 reports true, while 0 reports false. The duration handler is not called here.
void FakeMediaLog::finishOpen(qint64 durationMs) {
  duration = durationMs;
  if (closes == 0 && onOpened) onOpened(durationMs > 0);
}

void FakeMediaLog::reportPosition(qint64 ms) {
  position = ms;
  if (closes == 0 && onPosition) onPosition(ms);
}

void FakeMediaLog::reportPlaying(bool value) {
  playing = value;
  if (closes == 0 && onPlaying) onPlaying(value);
}

// The close count is checked again before the second handler, because the first may close the
// session; the end is then not delivered.
void FakeMediaLog::reportEnd() {
  playing = false;
  if (closes == 0 && onPlaying) onPlaying(false);
  if (closes == 0 && onEnd) onEnd();
}

void FakeMediaLog::reportPlaylistPosition(int index) {
  playlistPosition = index;
  if (closes == 0 && onPlaylistPosition) onPlaylistPosition(index);
}

void FakeMediaLog::reportBuffering(bool value) {
  buffering = value;
  if (closes == 0 && onBuffering) onBuffering(value);
}

void FakeMediaLog::reportVideoWidth(int width) {
  videoWidth = width;
  if (closes == 0 && onVideoWidth) onVideoWidth(width);
}

// The picture is stored first so that a handler calling grabFrame() gets this one and not the
// previous.
void FakeMediaLog::reportFrame(const QImage& picture) {
  frame = picture;
  if (closes == 0 && onFrame) onFrame();
}

namespace {

class FakeMediaSession final : public MediaSession {
 public:
  // Both settings are copied at creation, so changing them on the player affects only sessions
  // made later.
  FakeMediaSession(std::shared_ptr<FakeMediaLog> log, bool openAtOnce, qint64 duration)
      : log_(std::move(log)), openAtOnce_(openAtOnce), duration_(duration) {}

  using MediaSession::open;
  // Opening "a b" and then "c" leaves a, b and c in opened but only c in playlist. The start mode
  // is merely noted in calls: playing stays as it was until the test reports it.
  void open(const QStringList& playlist, MediaStart start) override {
    log_->opened += playlist;
    log_->playlist = playlist;
    log_->calls << (QStringLiteral("open ") + playlist.join(QLatin1Char(' ')) +
                    (start == MediaStart::Playing ? QStringLiteral(" playing") : QString()));
    // Comes last because the opened handler runs inside this call and may look at the log.
    // Handlers must be set before open() to hear it.
    if (openAtOnce_) log_->finishOpen(duration_);
  }
  void play() override {
    ++log_->plays;
    log_->calls << QStringLiteral("play");
  }
  void pause() override {
    ++log_->pauses;
    log_->calls << QStringLiteral("pause");
  }
  // Unlike play() and pause(), this changes the playing flag at once, but without calling the
  // playing handler.
  void stop() override {
    ++log_->stops;
    log_->playing = false;
    log_->calls << QStringLiteral("stop");
  }
  void next() override { ++log_->nexts; }
  void previous() override { ++log_->previouses; }
  // The position moves immediately, yet the position handler hears nothing until the test calls
  // reportPosition().
  void seekMs(qint64 position) override {
    log_->seeks.push_back(position);
    log_->position = position;
    log_->calls << QStringLiteral("seek %1").arg(position);
  }
  void setVolume(double volume) override {
    log_->volume = volume;
    log_->calls << QStringLiteral("volume %1").arg(volume);
  }
  double volume() const override { return log_->volume; }
  void setLoopMode(LoopMode mode) override {
    log_->loopModes.push_back(mode);
    log_->calls << QStringLiteral("loop %1").arg(static_cast<int>(mode));
  }
  int playlistCount() const override { return static_cast<int>(log_->playlist.size()); }
  int playlistPosition() const override {
    return log_->playlist.isEmpty() ? -1 : log_->playlistPosition;
  }
  bool isBuffering() const override { return log_->buffering; }
  int videoWidth() const override { return log_->videoWidth; }
  qint64 positionMs() const override { return log_->position; }
  qint64 durationMs() const override { return log_->duration; }
  bool isPlaying() const override { return log_->playing; }
  // Only this call counts as closing. A session destroyed without it still shows up in
  // liveSessions().
  void close() override {
    ++log_->closes;
    log_->calls << QStringLiteral("close");
  }
  QWidget* createVideoSurface(QWidget* parent) override { return new QWidget(parent); }
  QImage grabFrame() override { return log_->frame; }
  void onOpened(std::function<void(bool)> handler) override { log_->onOpened = std::move(handler); }
  void onPositionChanged(std::function<void(qint64)> handler) override {
    log_->onPosition = std::move(handler);
  }
  void onDurationChanged(std::function<void(qint64)> handler) override {
    log_->onDuration = std::move(handler);
  }
  void onPlayingChanged(std::function<void(bool)> handler) override {
    log_->onPlaying = std::move(handler);
  }
  void onEndOfFile(std::function<void()> handler) override { log_->onEnd = std::move(handler); }
  void onPlaylistPositionChanged(std::function<void(int)> handler) override {
    log_->onPlaylistPosition = std::move(handler);
  }
  void onBufferingChanged(std::function<void(bool)> handler) override {
    log_->onBuffering = std::move(handler);
  }
  void onVideoWidthChanged(std::function<void(int)> handler) override {
    log_->onVideoWidth = std::move(handler);
  }
  void onFrame(std::function<void()> handler) override { log_->onFrame = std::move(handler); }

 private:
  std::shared_ptr<FakeMediaLog> log_;
  bool openAtOnce_;
  qint64 duration_;
};

}  // namespace

std::unique_ptr<MediaSession> FakeMediaPlayer::createSession() {
  logs.push_back(std::make_shared<FakeMediaLog>());
  return std::make_unique<FakeMediaSession>(logs.back(), openAtOnce, openDuration);
}

int FakeMediaPlayer::liveSessions() const {
  int live = 0;
  for (const auto& log : logs) live += log->live() ? 1 : 0;
  return live;
}

}  // namespace nolvex::testing
