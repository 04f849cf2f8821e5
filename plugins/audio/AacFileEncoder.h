#pragma once
// Encodes interleaved 16-bit PCM into an AAC-LC track of an MPEG-4 audio file (".m4a").

#include <QByteArrayView>
#include <QString>
#include <memory>

#include "core/Result.h"

namespace nolvex::plugins {

struct AacFileSettings {
  int sampleRate = 44'100;
  int channels = 2;
  int bitRate = 128'000;
};

// Not thread-safe: one thread at a time (the recorder's worker) uses an encoder.
class AacFileEncoder {
 public:
  AacFileEncoder();
  ~AacFileEncoder();
  AacFileEncoder(const AacFileEncoder&) = delete;
  AacFileEncoder& operator=(const AacFileEncoder&) = delete;

  // Creates the file and writes its header; the error text names what failed.
  Status open(const QString& path, const AacFileSettings& settings);
  // Interleaved signed 16-bit samples in the machine's byte order; a trailing partial frame is
  // kept for the next call.
  Status write(QByteArrayView pcm);
  // Encodes what is left, flushes the encoder and writes the file's trailer.
  Status finish();
  // Sample frames (one sample per channel) handed to write() so far.
  qint64 framesWritten() const;

 private:
  struct Codec;
  std::unique_ptr<Codec> codec_;
};

}  // namespace nolvex::plugins
