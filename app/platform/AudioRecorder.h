#pragma once
// The microphone: permission, recording to a file, stopping.

#include <QString>
#include <functional>

#include "platform/PlatformPlugin.h"

namespace nolvex {

class AudioRecorder : public PlatformPlugin {
 public:
  static constexpr const char* kChannel = "nolvex/audio_recorder";
  class Unavailable;

  virtual bool hasPermission() = 0;
  virtual bool start(const QString& filePath) = 0;
  // Calls back with the recorded file's path, or an empty path when nothing was recorded.
  virtual void stop(std::function<void(const QString& path)> done) = 0;
};

class AudioRecorder::Unavailable final : public AudioRecorder {
 public:
  bool isAvailable() const override { return false; }
  bool hasPermission() override { return false; }
  bool start(const QString&) override { return false; }
  void stop(std::function<void(const QString&)> done) override { done({}); }
};

}  // namespace nolvex
