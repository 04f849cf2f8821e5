/*
 * Creates audio players with one fixed output, and gives null once a given engine has failed to
 * start.
 */
#include "audio/MpvAudioPlayers.h"

#include "audio/MpvAudioPlayer.h"
#include "audio/MpvEngine.h"

namespace nolvex::plugins {

// audioOutput_ is declared before engine_, so the engine is read before it is moved away.
MpvAudioPlayers::MpvAudioPlayers(std::shared_ptr<const MpvEngine> engine)
    : audioOutput_(engine->audioOutput()), engine_(std::move(engine)) {}

bool MpvAudioPlayers::isAvailable() const {
  return !engine_ || engine_->isAvailable();
}

std::unique_ptr<AudioPlayer> MpvAudioPlayers::createPlayer() {
  if (!isAvailable()) return nullptr;
  return MpvAudioPlayer::create(audioOutput_);
}

}  // namespace nolvex::plugins
