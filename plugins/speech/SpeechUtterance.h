#pragma once
// One listening run: PCM to the decoder in small chunks, partial and final words out, and the
// pause and total limits counted in audio time.

#include <QString>
#include <cstdint>
#include <vector>

#include "utils/voice/SpeechEngine.h"

namespace nolvex::plugins {

class SpeechDecoder;

class SpeechUtterance {
 public:
  // 20 ms of 16 kHz audio. Decoding takes roughly 0.35 to 0.55 of real time
  // (bench_speech_decoder), which is why it runs on the decoding thread, not the main loop.
  static constexpr std::size_t kChunkSamples = 320;
  // Partial words are looked up every 100 ms of audio, often enough to keep up with a speaker.
  static constexpr std::int64_t kPartialEverySamples = 1'600;

  // Starts an utterance on the decoder, which must outlive it.
  SpeechUtterance(SpeechDecoder& decoder, const SpeechListenSettings& settings,
                  SpeechResultHandler onResult);
  SpeechUtterance(const SpeechUtterance&) = delete;
  SpeechUtterance& operator=(const SpeechUtterance&) = delete;

  // Feeds captured bytes; false once the pause or total limit is reached, when the caller
  // finishes the run. Bytes after that are ignored.
  bool feed(QByteArrayView pcm);
  // Ends the utterance and delivers the final words (possibly none).
  void finish();

 private:
  void decodeChunk(const std::int16_t* samples, std::size_t count);

  SpeechDecoder& decoder_;
  SpeechResultHandler onResult_;
  bool partialResults_;
  std::int64_t pauseLimitSamples_;
  std::int64_t totalLimitSamples_;
  std::int64_t samplesFed_ = 0;
  std::int64_t lastSpeechSample_ = 0;
  std::int64_t lastPartialSample_ = 0;
  bool limitReached_ = false;
  bool finished_ = false;
  QString lastPartial_;
  // Samples waiting for a whole chunk, and an odd byte waiting for its partner.
  std::vector<std::int16_t> pending_;
  QByteArray oddByte_;
};

}  // namespace nolvex::plugins
