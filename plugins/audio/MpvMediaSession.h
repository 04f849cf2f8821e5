#pragma once
// One media player with video output on its own libmpv handle: frames rendered in software into
// an image that its surfaces paint, and mpv's events delivered on the main loop.

#include <QImage>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "platform/MediaPlayer.h"

struct mpv_handle;
struct mpv_event;
struct mpv_render_context;

namespace nolvex::plugins {

class MpvVideoSurface;
class ScreenSaverInhibitor;

class MpvMediaSession final : public MediaSession {
 public:
  // audioOutput names mpv's audio output ("null" in tests), empty for the desktop's; without
  // frames mpv decodes no picture (tests that need none). Null when libmpv could not be set up.
  static std::unique_ptr<MpvMediaSession> create(const QString& audioOutput, bool frames);
  ~MpvMediaSession() override;

  using MediaSession::open;
  void open(const QStringList& playlist, MediaStart start) override;
  void play() override;
  void pause() override;
  void stop() override;
  void next() override;
  void previous() override;
  void seekMs(qint64 position) override;
  void setVolume(double volume) override;
  double volume() const override { return volume_; }
  void setLoopMode(LoopMode mode) override;
  qint64 positionMs() const override { return positionMs_; }
  qint64 durationMs() const override { return durationMs_; }
  bool isPlaying() const override { return playing_; }
  int playlistCount() const override { return playlistCount_; }
  int playlistPosition() const override { return playlistPosition_; }
  bool isBuffering() const override { return buffering_; }
  int videoWidth() const override { return videoWidth_; }
  void close() override;
  QWidget* createVideoSurface(QWidget* parent) override;
  // The last frame rendered, else the current picture as mpv's screenshot of the video.
  QImage grabFrame() override;
  void onOpened(std::function<void(bool)> handler) override { onOpened_ = std::move(handler); }
  void onPositionChanged(std::function<void(qint64)> handler) override {
    onPosition_ = std::move(handler);
  }
  void onDurationChanged(std::function<void(qint64)> handler) override {
    onDuration_ = std::move(handler);
  }
  void onPlayingChanged(std::function<void(bool)> handler) override {
    onPlaying_ = std::move(handler);
  }
  void onEndOfFile(std::function<void()> handler) override { onEnd_ = std::move(handler); }
  void onPlaylistPositionChanged(std::function<void(int)> handler) override {
    onPlaylistPosition_ = std::move(handler);
  }
  void onBufferingChanged(std::function<void(bool)> handler) override {
    onBuffering_ = std::move(handler);
  }
  void onVideoWidthChanged(std::function<void(int)> handler) override {
    onVideoWidth_ = std::move(handler);
  }
  void onFrame(std::function<void()> handler) override { onFrame_ = std::move(handler); }

  // mpv's text for one of its properties, empty when it has none (after close too).
  QString propertyText(const char* name) const;

  // Called from mpv's threads: the work runs on the main loop.
  void queueDrain();
  void queueFrame();

 private:
  MpvMediaSession(mpv_handle* handle, bool frames);
  void drainEvents();
  void handle(const mpv_event& event);
  void renderFrame();
  void reportOpened(bool playable);
  void setPlaylistPosition(int position);
  void setVideoWidth(int width);
  void updatePlaying();
  QImage screenshot() const;
  void command(std::initializer_list<const char*> words);

  mpv_handle* mpv_;
  mpv_render_context* render_ = nullptr;
  // Receives the queued wake-ups; they die with it.
  std::unique_ptr<QObject> mainLoop_;
  std::unique_ptr<ScreenSaverInhibitor> awake_;
  QList<QPointer<MpvVideoSurface>> surfaces_;
  QImage frame_;
  bool loaded_ = false;
  bool openReported_ = false;
  bool paused_ = true;
  bool atEnd_ = false;
  bool playing_ = false;
  // mpv has nothing loaded and waits for a file.
  bool idle_ = true;
  bool buffering_ = false;
  int playlistCount_ = 0;
  int playlistPosition_ = -1;
  int videoWidth_ = 0;
  // play() was asked before the file had loaded.
  bool playOnLoad_ = false;
  double volume_ = 1.0;
  std::optional<qint64> seekOnLoad_;
  qint64 positionMs_ = 0;
  qint64 durationMs_ = 0;
  std::function<void(bool)> onOpened_;
  std::function<void(qint64)> onPosition_;
  std::function<void(qint64)> onDuration_;
  std::function<void(bool)> onPlaying_;
  std::function<void()> onEnd_;
  std::function<void(int)> onPlaylistPosition_;
  std::function<void(bool)> onBuffering_;
  std::function<void(int)> onVideoWidth_;
  std::function<void()> onFrame_;
};

}  // namespace nolvex::plugins
