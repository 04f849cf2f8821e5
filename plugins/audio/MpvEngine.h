#pragma once
// libmpv as the one media engine of the planner: checked once at start-up with the hardened
// options, and the output every player of the run uses.

#include <QString>
#include <optional>

#include "core/Result.h"
#include "platform/MediaEngine.h"

namespace nolvex::plugins {

class MpvEngine final : public MediaEngine {
 public:
  // The environment variable that picks the outputs: "null" plays to no device and decodes no
  // picture for a screen (tests, machines without sound).
  static constexpr const char* kOutputVariable = "NOLVEX_MEDIA_OUTPUT";

  // audioOutput names mpv's audio output, empty for the desktop's.
  explicit MpvEngine(QString audioOutput = {}) : audioOutput_(std::move(audioOutput)) {}
  // The engine with the output the environment asks for.
  static QString outputFromEnvironment();

  bool isAvailable() const override { return !outcome_ || outcome_->ok(); }
  Status initialize() override;
  const QString& audioOutput() const { return audioOutput_; }
  // Null output: the players decode no picture for a screen.
  bool nullOutput() const { return audioOutput_ == QStringLiteral("null"); }

 private:
  QString audioOutput_;
  std::optional<Status> outcome_;
};

}  // namespace nolvex::plugins
