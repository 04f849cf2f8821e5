#pragma once
// One audio player on its own libmpv handle; mpv's events reach the handlers on the main loop.

#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "platform/AudioPlayers.h"

struct mpv_handle;
struct mpv_event;
class QTemporaryFile;

namespace nolvex::plugins {

class MpvAudioPlayer final : public AudioPlayer {
 public:
  // Null when libmpv could not be set up.
  static std::unique_ptr<MpvAudioPlayer> create(const QString& audioOutput);
  ~MpvAudioPlayer() override;

  Status setSource(const AudioSource& source) override;
  void play() override;
  void pause() override;
  void resume() override;
  void stop() override;
  void seek(qint64 positionMs) override;
  void setVolume(double volume) override;
  void setLooping(bool loop) override;
  qint64 positionMs() const override { return positionMs_; }
  qint64 durationMs() const override { return durationMs_; }
  void onStateChanged(std::function<void(PlayerState)> handler) override;
  void onDurationChanged(std::function<void(qint64)> handler) override;
  void onPositionChanged(std::function<void(qint64)> handler) override;
  void onEndOfFile(std::function<void()> handler) override;

  // Called from mpv's threads: reads the waiting events on the main loop.
  void queueDrain();

 private:
  explicit MpvAudioPlayer(mpv_handle* handle);
  void load(bool paused);
  void drainEvents();
  void handle(const mpv_event& event);
  void setState(PlayerState state);
  void learnDuration(qint64 durationMs);
  void reportDuration(qint64 durationMs);
  void setPosition(qint64 positionMs);
  void command(std::initializer_list<const char*> words);

  mpv_handle* mpv_;
  // Receives the queued wake-ups; they die with it.
  std::unique_ptr<QObject> mainLoop_;
  std::optional<QString> url_;
  // Holds the bytes of an asset or an in-memory source while it is played.
  std::unique_ptr<QTemporaryFile> bytesFile_;
  // Whether mpv holds the source now (between loading it and the end of the file).
  bool loaded_ = false;
  // The source played to its end and stays loaded there.
  bool atEnd_ = false;
  // The length learnt while the source loads, told once it has loaded (or has failed).
  std::optional<qint64> pendingDurationMs_;
  // A place asked for before the source had loaded.
  std::optional<qint64> seekOnLoad_;
  // The user asked to hear the source (not only to know its length).
  bool playRequested_ = false;
  PlayerState state_ = PlayerState::Stopped;
  qint64 positionMs_ = 0;
  qint64 durationMs_ = 0;
  std::function<void(PlayerState)> onState_;
  std::function<void(qint64)> onDuration_;
  std::function<void(qint64)> onPosition_;
  std::function<void()> onEnd_;
};

}  // namespace nolvex::plugins
