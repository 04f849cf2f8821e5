#pragma once
// Audio players on libmpv: one handle per player, no video, no scripts, no configuration files,
// no network sources.

#include <QString>
#include <memory>

#include "platform/AudioPlayers.h"

namespace nolvex::plugins {

class MpvEngine;

class MpvAudioPlayers final : public AudioPlayers {
 public:
  // audioOutput names mpv's audio output ("null" in tests); empty picks the desktop's.
  explicit MpvAudioPlayers(QString audioOutput = {}) : audioOutput_(std::move(audioOutput)) {}
  // The players of the engine, with its output; none once the engine failed to start.
  explicit MpvAudioPlayers(std::shared_ptr<const MpvEngine> engine);

  bool isAvailable() const override;
  std::unique_ptr<AudioPlayer> createPlayer() override;

 private:
  QString audioOutput_;
  std::shared_ptr<const MpvEngine> engine_;
};

}  // namespace nolvex::plugins
