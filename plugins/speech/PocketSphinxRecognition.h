#pragma once
// Speech recognition with PocketSphinx on audio from the default input device.

#include <QLocale>
#include <QString>
#include <memory>

#include "platform/SpeechRecognition.h"

namespace nolvex::plugins {

class SpeechAudioInput;
class SpeechUtterance;
class SphinxDecoder;

class PocketSphinxRecognition final : public SpeechRecognition {
 public:
  // Models are looked up under modelRoot; tests pass recorded audio as the input.
  explicit PocketSphinxRecognition(std::shared_ptr<SpeechAudioInput> input,
                                   QString modelRoot = defaultModelRoot());
  ~PocketSphinxRecognition() override;

  static QString defaultModelRoot();

  // An input device is there and a model for the desktop's language is installed.
  bool isAvailable() const override;
  // Loads the model for the locale's language; false without one or without an input device.
  bool initialize(const QLocale& locale) override;
  // Honours partial results, the limits and the locale; the on-device, mode, haptics and
  // punctuation settings have no counterpart in this recogniser, which always runs offline.
  bool listen(const SpeechListenSettings& settings, SpeechResultHandler onResult) override;
  void stop() override;
  bool isListening() const override { return utterance_ != nullptr; }

 private:
  bool loadModelFor(const QLocale& locale);
  void onPcm(QByteArrayView pcm);
  void finish();

  std::shared_ptr<SpeechAudioInput> input_;
  QString modelRoot_;
  std::unique_ptr<SphinxDecoder> decoder_;
  QString decoderModel_;
  std::unique_ptr<SpeechUtterance> utterance_;
};

}  // namespace nolvex::plugins
