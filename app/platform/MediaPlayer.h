#pragma once
// A media player with video output: files or playlists, transport, looping and a frame grab.

#include <QImage>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

#include "platform/PlatformPlugin.h"

class QWidget;

namespace nolvex {

enum class LoopMode { None, One, All };

class MediaSession {
 public:
  virtual ~MediaSession() = default;
  virtual void open(const QStringList& playlist) = 0;
  virtual void play() = 0;
  virtual void pause() = 0;
  virtual void seekMs(qint64 position) = 0;
  virtual void setVolume(double volume) = 0;  // 0 … 1
  virtual void setLoopMode(LoopMode mode) = 0;
  virtual qint64 positionMs() const = 0;
  virtual bool isPlaying() const = 0;
  // A widget that shows the video; owned by the caller.
  virtual QWidget* createVideoSurface(QWidget* parent) = 0;
  virtual QImage grabFrame() = 0;
  virtual void onPositionChanged(std::function<void(qint64 positionMs)> handler) = 0;
};

class MediaPlayer : public PlatformPlugin {
 public:
  static constexpr const char* kChannel = "nolvex/media_player";
  class Unavailable;

  virtual std::unique_ptr<MediaSession> createSession() = 0;
};

class MediaPlayer::Unavailable final : public MediaPlayer {
 public:
  bool isAvailable() const override { return false; }
  std::unique_ptr<MediaSession> createSession() override { return nullptr; }
};

}  // namespace nolvex
