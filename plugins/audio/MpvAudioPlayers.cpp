#include "audio/MpvAudioPlayers.h"

#include "audio/MpvAudioPlayer.h"

namespace nolvex::plugins {

std::unique_ptr<AudioPlayer> MpvAudioPlayers::createPlayer() {
  return MpvAudioPlayer::create(audioOutput_);
}

}  // namespace nolvex::plugins
