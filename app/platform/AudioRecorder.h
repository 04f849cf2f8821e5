#pragma once
// The microphone: permission, recording to a file with given settings, stopping.

#include <QString>
#include <functional>

#include "core/Result.h"
#include "platform/PlatformPlugin.h"

namespace nolvex {

enum class AudioEncoding { aacLc };

// How a recording is encoded and captured.
struct RecordingSettings {
  AudioEncoding encoding = AudioEncoding::aacLc;
  int bitRate = 128'000;
  int sampleRate = 44'100;
  int channels = 2;
  bool autoGain = false;
  bool echoCancellation = false;
  bool noiseSuppression = false;

  bool operator==(const RecordingSettings&) const = default;
};

class AudioRecorder : public PlatformPlugin {
 public:
  static constexpr const char* kChannel = "nolvex/audio_recorder";
  // The reason a start fails on a machine without an input device.
  static constexpr const char* kNoMicrophone = "no microphone found";
  class Unavailable;

  virtual bool hasPermission() = 0;
  // Starts recording into filePath (an MPEG-4 audio file); the failure names its reason.
  virtual Status start(const QString& filePath, const RecordingSettings& settings) = 0;
  virtual bool isRecording() const = 0;
  // Finishes the file and calls back on the main loop with its path, or an empty path when
  // nothing was recorded.
  virtual void stop(std::function<void(const QString& path)> done) = 0;
};

class AudioRecorder::Unavailable final : public AudioRecorder {
 public:
  bool isAvailable() const override { return false; }
  bool hasPermission() override { return true; }
  Status start(const QString&, const RecordingSettings&) override {
    return Status::failure(QString::fromLatin1(kNoMicrophone));
  }
  bool isRecording() const override { return false; }
  void stop(std::function<void(const QString&)> done) override { done({}); }
};

}  // namespace nolvex
