#pragma once
// One PocketSphinx decoder with its model loaded: utterances of 16 kHz PCM in, words out.

#include "speech/SpeechDecoder.h"

struct ps_decoder_s;

namespace nolvex::plugins {

class SphinxDecoder final : public SpeechDecoder {
 public:
  // The decoder for the model, or null with a diagnostic when the model does not load.
  static std::unique_ptr<SpeechDecoder> open(const SpeechModel& model);
  ~SphinxDecoder() override;
  SphinxDecoder(const SphinxDecoder&) = delete;
  SphinxDecoder& operator=(const SphinxDecoder&) = delete;

  bool startUtterance() override;
  void process(const std::int16_t* samples, std::size_t count) override;
  bool inSpeech() const override;
  QString hypothesis() const override;
  void endUtterance() override;

 private:
  explicit SphinxDecoder(ps_decoder_s* decoder) : decoder_(decoder) {}

  ps_decoder_s* decoder_;
};

}  // namespace nolvex::plugins
