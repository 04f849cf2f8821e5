#pragma once
// One PocketSphinx decoder with its model loaded: utterances of 16 kHz PCM in, words out.

#include <QString>
#include <cstdint>
#include <memory>

struct ps_decoder_s;

namespace nolvex::plugins {

struct SpeechModel;

class SphinxDecoder {
 public:
  // The decoder for the model, or null with a diagnostic when the model does not load.
  static std::unique_ptr<SphinxDecoder> open(const SpeechModel& model);
  ~SphinxDecoder();
  SphinxDecoder(const SphinxDecoder&) = delete;
  SphinxDecoder& operator=(const SphinxDecoder&) = delete;

  bool startUtterance();
  void process(const std::int16_t* samples, std::size_t count);
  // Whether the audio processed last holds speech.
  bool inSpeech() const;
  // The best words so far, or after endUtterance the final ones.
  QString hypothesis() const;
  void endUtterance();

 private:
  explicit SphinxDecoder(ps_decoder_s* decoder) : decoder_(decoder) {}

  ps_decoder_s* decoder_;
};

}  // namespace nolvex::plugins
