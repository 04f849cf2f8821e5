#pragma once
// Independent audio players: a source, play / pause / stop, volume, looping, position and state.

#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>

#include "platform/PlatformPlugin.h"

namespace nolvex {

enum class AudioSourceKind { File, Asset, Bytes };

struct AudioSource {
  AudioSourceKind kind = AudioSourceKind::File;
  QString path;       // file path or asset name
  QByteArray bytes;   // for AudioSourceKind::Bytes
};

enum class PlayerState { Stopped, Playing, Paused, Completed };

class AudioPlayer {
 public:
  virtual ~AudioPlayer() = default;
  virtual void setSource(const AudioSource& source) = 0;
  virtual void play() = 0;
  virtual void pause() = 0;
  virtual void resume() = 0;
  virtual void stop() = 0;
  virtual void setVolume(double volume) = 0;  // 0 … 1
  virtual void setLooping(bool loop) = 0;
  virtual qint64 positionMs() const = 0;
  virtual qint64 durationMs() const = 0;
  virtual void onStateChanged(std::function<void(PlayerState)> handler) = 0;
};

class AudioPlayers : public PlatformPlugin {
 public:
  static constexpr const char* kChannel = "nolvex/audio_players";
  class Unavailable;

  // A new independent player; null when audio cannot be played here.
  virtual std::unique_ptr<AudioPlayer> createPlayer() = 0;
};

class AudioPlayers::Unavailable final : public AudioPlayers {
 public:
  bool isAvailable() const override { return false; }
  std::unique_ptr<AudioPlayer> createPlayer() override { return nullptr; }
};

}  // namespace nolvex
