#pragma once
// Speech recognition by the operating system: listen with limits, stop, recognised text.

#include <QString>
#include <functional>

#include "platform/PlatformPlugin.h"

namespace nolvex {

class SpeechRecognition : public PlatformPlugin {
 public:
  static constexpr const char* kChannel = "nolvex/speech";
  class Unavailable;

  virtual bool initialize() = 0;
  virtual bool listen(int pauseLimitMs, int totalLimitMs,
                      std::function<void(const QString& text, bool final)> onResult) = 0;
  virtual void stop() = 0;
};

class SpeechRecognition::Unavailable final : public SpeechRecognition {
 public:
  bool isAvailable() const override { return false; }
  bool initialize() override { return false; }
  bool listen(int, int, std::function<void(const QString&, bool)>) override { return false; }
  void stop() override {}
};

}  // namespace nolvex
