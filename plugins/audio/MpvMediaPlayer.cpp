#include "audio/MpvMediaPlayer.h"

#include "audio/MpvMediaSession.h"

namespace nolvex::plugins {

std::unique_ptr<MediaSession> MpvMediaPlayer::createSession() {
  return MpvMediaSession::create(audioOutput_, frames_);
}

}  // namespace nolvex::plugins
