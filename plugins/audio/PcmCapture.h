#pragma once
// Where a recording's samples come from: the desktop's microphone, or generated audio in tests.

#include <QByteArrayView>
#include <QString>
#include <functional>

#include "core/Result.h"

namespace nolvex::plugins {

class PcmCapture {
 public:
  virtual ~PcmCapture() = default;
  // Whether there is an input device to capture from (a monitor of an output is not one).
  virtual bool hasMicrophone() const = 0;
  // Captures interleaved signed 16-bit PCM in the machine's byte order. onPcm receives the bytes
  // as they arrive, on the main loop; onFailed is called when the device stops by itself.
  virtual Status start(int sampleRate, int channels, std::function<void(QByteArrayView pcm)> onPcm,
                       std::function<void(const QString& error)> onFailed) = 0;
  // Hands what the device still holds to onPcm, then stops; nothing arrives afterwards.
  virtual void stop() = 0;
};

}  // namespace nolvex::plugins
