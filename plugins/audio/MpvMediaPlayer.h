#pragma once
// The media player plug-in on libmpv: one handle per session, frames rendered in software, the
// same hardened options as the audio players.

#include <QString>
#include <memory>

#include "platform/MediaPlayer.h"

namespace nolvex::plugins {

class MpvEngine;

class MpvMediaPlayer final : public MediaPlayer {
 public:
  // audioOutput names mpv's audio output ("null" in tests), empty for the desktop's; frames false
  // decodes no picture.
  explicit MpvMediaPlayer(QString audioOutput = {}, bool frames = true)
      : audioOutput_(std::move(audioOutput)), frames_(frames) {}
  // The sessions of the engine, with its output (no picture with the null output); none once
  // the engine failed to start.
  explicit MpvMediaPlayer(std::shared_ptr<const MpvEngine> engine);

  bool isAvailable() const override;
  std::unique_ptr<MediaSession> createSession() override;

 private:
  QString audioOutput_;
  bool frames_;
  std::shared_ptr<const MpvEngine> engine_;
};

}  // namespace nolvex::plugins
