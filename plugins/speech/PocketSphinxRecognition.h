#pragma once
// Speech recognition with PocketSphinx on audio from the default input device.

#include <QLocale>
#include <QString>
#include <cstdint>
#include <map>
#include <memory>

#include "platform/SpeechRecognition.h"
#include "speech/SpeechDecoder.h"

namespace nolvex::plugins {

class SpeechAudioInput;
class SpeechDecodingWorker;

// Capture runs on the main loop; the model is loaded and the audio decoded on a thread of the
// recogniser's own, and every result comes back to the main loop in order.
class PocketSphinxRecognition final : public SpeechRecognition {
 public:
  // Models are looked up under modelRoot; tests pass recorded audio as the input and may
  // script the decoder.
  explicit PocketSphinxRecognition(std::shared_ptr<SpeechAudioInput> input,
                                   QString modelRoot = defaultModelRoot(),
                                   SpeechDecoderFactory openDecoder = {});
  // Ends the decoding thread; no handler is called from here on.
  ~PocketSphinxRecognition() override;

  static QString defaultModelRoot();

  // An input device is there and a model for the desktop's language is installed.
  bool isAvailable() const override;
  // Whether an input device and a model for the locale's language are there; the model then
  // loads on the decoding thread. A model that turns out unusable makes later calls answer false.
  bool initialize(const QLocale& locale) override;
  // Honours partial results, the limits and the locale; the on-device, mode, haptics and
  // punctuation settings have no counterpart in this recogniser, which always runs offline.
  bool listen(const SpeechListenSettings& settings, SpeechResultHandler onResult) override;
  // Stops capture at once; the final words follow on the main loop once decoded.
  void stop() override;
  bool isListening() const override { return listening_; }

 private:
  SpeechDecodingWorker& worker();
  bool loadModelFor(const QLocale& locale);
  void onPcm(QByteArrayView pcm);
  void onWords(std::uint64_t run, const QString& words, bool final);

  std::shared_ptr<SpeechAudioInput> input_;
  QString modelRoot_;
  SpeechDecoderFactory openDecoder_;
  QString requestedModel_;
  bool modelFailed_ = false;
  std::uint64_t run_ = 0;
  bool listening_ = false;
  // The handler of every run whose final words are still to come.
  std::map<std::uint64_t, SpeechResultHandler> handlers_;
  std::unique_ptr<SpeechDecodingWorker> worker_;
};

}  // namespace nolvex::plugins
