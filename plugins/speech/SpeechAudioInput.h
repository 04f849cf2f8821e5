#pragma once
// Where the recogniser's audio comes from: the default input device, or recorded audio in tests.

#include <QByteArrayView>
#include <functional>

namespace nolvex::plugins {

class SpeechAudioInput {
 public:
  static constexpr int kSampleRate = 16'000;

  virtual ~SpeechAudioInput() = default;
  // Whether there is a device to capture from.
  virtual bool hasDevice() const = 0;
  // Captures 16 kHz mono signed 16-bit PCM in the machine's byte order. onPcm receives the
  // bytes as they arrive, on the main loop; onFailed is called when the device stops by itself.
  // False when capture could not start.
  virtual bool start(std::function<void(QByteArrayView pcm)> onPcm,
                     std::function<void()> onFailed) = 0;
  virtual void stop() = 0;
};

}  // namespace nolvex::plugins
