/*
 * Joins a file lookup that may answer late to the looping player. Each start and stop raises
 * generation_, and an answer counts only while its number is still the current one. active_ tells
 * whether the player has been given a file, so pause, resume and stop reach the player only then.
 */
#include "state/focus/RealAmbientSoundEngine.h"

#include <algorithm>
#include <cmath>

#include "state/focus/RealAmbientPlayer.h"

namespace nolvex {
namespace {

double ambientLevel(double volume) {
  // NaN needs its own test, since clamp compares and would hand it back unchanged.
  return std::isnan(volume) ? 0.0 : std::clamp(volume, 0.0, 1.0);
}

}  // namespace

RealAmbientSoundEngine::RealAmbientSoundEngine(FileFor fileFor,
                                               std::unique_ptr<RealAmbientPlayer> player)
    : fileFor_(std::move(fileFor)), player_(std::move(player)) {}

RealAmbientSoundEngine::~RealAmbientSoundEngine() {
  *alive_ = false;
}

void RealAmbientSoundEngine::start(std::optional<AmbientSound> sound, double volume,
                                   std::function<void()> started) {
  const quint64 generation = ++generation_;
  paused_ = false;
  auto finish = [started = std::move(started)] {
    if (started) started();
  };
  // Without players no file is worth resolving (a render costs a moment).
  if (!sound || !fileFor_ || !player_->canPlay()) {
    stopPlaying();
    finish();
    return;
  }
  // The answer may come after this engine is gone. The weak pointer expires with it and is tested
  // before any member is touched, generation_ included.
  std::weak_ptr<bool> alive = alive_;
  // A sound already playing goes on until the new file is found or known to be missing.
  fileFor_(*sound, [this, alive, generation, volume,
                    finish = std::move(finish)](std::optional<QString> path) {
    if (alive.expired() || generation != generation_) return;
    if (!path) {
      stopPlaying();
    } else {
      player_->play(*path, ambientLevel(volume));
      active_ = true;
      if (paused_) player_->pause();
    }
    finish();
  });
}

void RealAmbientSoundEngine::stop() {
  ++generation_;
  paused_ = false;
  stopPlaying();
}

void RealAmbientSoundEngine::stopPlaying() {
  if (!active_) return;
  active_ = false;
  player_->stop();
}

void RealAmbientSoundEngine::pause() {
  paused_ = true;
  if (active_) player_->pause();
}

void RealAmbientSoundEngine::resume() {
  paused_ = false;
  if (active_) player_->resume();
}

void RealAmbientSoundEngine::setVolume(double volume) {
  player_->setVolume(ambientLevel(volume));
}

}  // namespace nolvex
