#pragma once
// The media player plug-in on libmpv: one handle per session, frames rendered in software, the
// same hardened options as the audio players.

#include <QString>

#include "platform/MediaPlayer.h"

namespace nolvex::plugins {

class MpvMediaPlayer final : public MediaPlayer {
 public:
  // audioOutput names mpv's audio output ("null" in tests), empty for the desktop's; frames false
  // decodes no picture.
  explicit MpvMediaPlayer(QString audioOutput = {}, bool frames = true)
      : audioOutput_(std::move(audioOutput)), frames_(frames) {}

  bool isAvailable() const override { return true; }
  std::unique_ptr<MediaSession> createSession() override;

 private:
  QString audioOutput_;
  bool frames_;
};

}  // namespace nolvex::plugins
