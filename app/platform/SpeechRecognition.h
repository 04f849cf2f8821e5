#pragma once
// Speech recognition by the operating system: listen with limits, stop, recognised text.

#include <QLocale>
#include <QString>

#include "platform/PlatformPlugin.h"
#include "utils/voice/SpeechEngine.h"

namespace nolvex {

// The platform's recogniser is the engine behind the voice transcriber.
class SpeechRecognition : public PlatformPlugin, public SpeechEngine {
 public:
  static constexpr const char* kChannel = "nolvex/speech";
  class Unavailable;
};

class SpeechRecognition::Unavailable final : public SpeechRecognition {
 public:
  bool isAvailable() const override { return false; }
  bool initialize(const QLocale&) override { return false; }
  bool listen(const SpeechListenSettings&, SpeechResultHandler) override { return false; }
  void stop() override {}
  bool isListening() const override { return false; }
};

}  // namespace nolvex
