#pragma once
// Audio players on libmpv: one handle per player, no video, no scripts, no configuration files,
// no network sources.

#include <QString>

#include "platform/AudioPlayers.h"

namespace nolvex::plugins {

class MpvAudioPlayers final : public AudioPlayers {
 public:
  // audioOutput names mpv's audio output ("null" in tests); empty picks the desktop's.
  explicit MpvAudioPlayers(QString audioOutput = {}) : audioOutput_(std::move(audioOutput)) {}

  bool isAvailable() const override { return true; }
  std::unique_ptr<AudioPlayer> createPlayer() override;

 private:
  QString audioOutput_;
};

}  // namespace nolvex::plugins
