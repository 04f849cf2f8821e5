#pragma once
// A decoder with its model loaded: utterances of 16 kHz PCM in, words out; tests script one.

#include <QString>
#include <cstdint>
#include <functional>
#include <memory>

namespace nolvex::plugins {

struct SpeechModel;

class SpeechDecoder {
 public:
  virtual ~SpeechDecoder() = default;
  virtual bool startUtterance() = 0;
  virtual void process(const std::int16_t* samples, std::size_t count) = 0;
  // Whether the audio processed last holds speech.
  virtual bool inSpeech() const = 0;
  // The best words so far, or after endUtterance the final ones.
  virtual QString hypothesis() const = 0;
  virtual void endUtterance() = 0;
};

// Opens a decoder for the model; null (with a diagnostic) when the model does not load.
using SpeechDecoderFactory = std::function<std::unique_ptr<SpeechDecoder>(const SpeechModel&)>;

}  // namespace nolvex::plugins
