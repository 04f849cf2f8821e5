/*
 * Creates media sessions with a fixed output and frame choice, and gives null once a given engine
 * has failed to start.
 */
#include "audio/MpvMediaPlayer.h"

#include "audio/MpvEngine.h"
#include "audio/MpvMediaSession.h"

namespace nolvex::plugins {

// Members initialise in declaration order, so both reads of engine precede the move.
MpvMediaPlayer::MpvMediaPlayer(std::shared_ptr<const MpvEngine> engine)
    : audioOutput_(engine->audioOutput()), frames_(!engine->nullOutput()), engine_(std::move(engine)) {}

bool MpvMediaPlayer::isAvailable() const {
  return !engine_ || engine_->isAvailable();
}

std::unique_ptr<MediaSession> MpvMediaPlayer::createSession() {
  if (!isAvailable()) return nullptr;
  return MpvMediaSession::create(audioOutput_, frames_);
}

}  // namespace nolvex::plugins
