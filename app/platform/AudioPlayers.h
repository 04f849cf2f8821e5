#pragma once
// Independent audio players: a source, play / pause / seek / stop, volume, looping, and events
// for state, duration, position and end of file.

#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>

#include "core/Result.h"
#include "platform/PlatformPlugin.h"

namespace nolvex {

enum class AudioSourceKind { File, Asset, Bytes };

struct AudioSource {
  AudioSourceKind kind = AudioSourceKind::File;
  QString path;      // file path or asset name
  QByteArray bytes;  // for AudioSourceKind::Bytes
};

enum class PlayerState { Stopped, Playing, Paused, Completed };

// Every event reaches its handler on the main loop; a handler set again replaces the previous one.
// No call throws: failures are answered as values or reported as diagnostics, and a player whose
// source failed stays silent.
class AudioPlayer {
 public:
  virtual ~AudioPlayer() = default;
  // Loads the source paused; its duration follows as an event. A file source must be an
  // existing regular local file given by absolute path: anything else (an address, any text
  // with a protocol prefix) is refused with a failure and a diagnostic.
  virtual Status setSource(const AudioSource& source) = 0;
  virtual void play() = 0;
  virtual void pause() = 0;
  virtual void resume() = 0;
  virtual void stop() = 0;
  virtual void seek(qint64 positionMs) = 0;
  virtual void setVolume(double volume) = 0;  // 0 … 1
  virtual void setLooping(bool loop) = 0;
  // 0 while unknown (nothing loaded yet, or a length the file does not tell).
  virtual qint64 positionMs() const = 0;
  virtual qint64 durationMs() const = 0;
  virtual void onStateChanged(std::function<void(PlayerState)> handler) = 0;
  virtual void onDurationChanged(std::function<void(qint64 durationMs)> handler) = 0;
  virtual void onPositionChanged(std::function<void(qint64 positionMs)> handler) = 0;
  // Once each time playback reaches the end of the source (not while looping).
  virtual void onEndOfFile(std::function<void()> handler) = 0;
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
