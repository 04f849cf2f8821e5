#pragma once
// A speech decoder whose words follow the audio it is given, with a model folder laid out like
// an installed one, so the recogniser's thread can be tested without a real model.

#include <QSemaphore>
#include <QString>
#include <QTemporaryDir>
#include <atomic>
#include <memory>
#include <mutex>
#include <thread>

#include "speech/SpeechDecoder.h"

namespace nolvex::testing {

// What the test sets and reads; shared with the decoding thread.
struct DecoderScript {
  std::atomic<bool> failToOpen{false};
  // Whether every piece of audio holds speech.
  std::atomic<bool> speech{true};
  // process() throws once this many samples of an utterance went in; never when negative.
  std::atomic<std::int64_t> throwAfterSamples{-1};
  std::atomic<int> opened{0};
  std::atomic<int> closed{0};
  std::atomic<std::int64_t> samplesProcessed{0};
  // Released each time a piece of audio is decoded.
  QSemaphore decoding;

  std::mutex threadsMutex;
  std::thread::id openedOn;
  std::thread::id processedOn;
  std::thread::id closedOn;
};

// Words: "heard <n>" after n tenths of a second of the utterance, "final <samples>" at its end.
class ScriptedSpeechDecoder final : public plugins::SpeechDecoder {
 public:
  explicit ScriptedSpeechDecoder(std::shared_ptr<DecoderScript> script);
  ~ScriptedSpeechDecoder() override;

  bool startUtterance() override;
  void process(const std::int16_t* samples, std::size_t count) override;
  bool inSpeech() const override { return script_->speech; }
  QString hypothesis() const override;
  void endUtterance() override { ended_ = true; }

 private:
  std::shared_ptr<DecoderScript> script_;
  std::int64_t samples_ = 0;
  bool ended_ = false;
};

// A folder holding an "en-us" model as the recogniser looks for it (the files are empty).
class ScriptedModelRoot {
 public:
  ScriptedModelRoot();
  QString path() const { return dir_.path(); }

 private:
  QTemporaryDir dir_;
};

plugins::SpeechDecoderFactory scriptedDecoders(std::shared_ptr<DecoderScript> script);

}  // namespace nolvex::testing
