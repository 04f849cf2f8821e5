#pragma once
// The ambient sound engine that plays: resolves a sound to its local file and loops it.

#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "state/focus/AmbientSoundEngine.h"

namespace nolvex {

class RealAmbientPlayer;

class RealAmbientSoundEngine final : public AmbientSoundEngine {
 public:
  // The local file of a sound, or none; may answer later, on the main loop.
  using FileFor =
      std::function<void(AmbientSound sound, std::function<void(std::optional<QString>)> done)>;

  RealAmbientSoundEngine(FileFor fileFor, std::unique_ptr<RealAmbientPlayer> player);
  ~RealAmbientSoundEngine() override;

  // The latest start or stop wins: a start whose file arrives after a later start or stop plays
  // nothing and never calls started.
  void start(std::optional<AmbientSound> sound, double volume,
             std::function<void()> started) override;
  void pause() override;
  void resume() override;
  void stop() override;
  void setVolume(double volume) override;

  bool isActive() const { return active_; }

 private:
  void stopPlaying();

  FileFor fileFor_;
  std::unique_ptr<RealAmbientPlayer> player_;
  bool active_ = false;
  // A pause that came while a start waited for its file: the sound starts paused.
  bool paused_ = false;
  quint64 generation_ = 0;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace nolvex
