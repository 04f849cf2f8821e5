#include "speech/PocketSphinxRecognition.h"

#include <exception>

#include "core/Diagnostics.h"
#include "speech/SpeechAudioInput.h"
#include "speech/SpeechModels.h"
#include "speech/SpeechUtterance.h"
#include "speech/SphinxDecoder.h"

namespace nolvex::plugins {

PocketSphinxRecognition::PocketSphinxRecognition(std::shared_ptr<SpeechAudioInput> input,
                                                 QString modelRoot)
    : input_(std::move(input)), modelRoot_(std::move(modelRoot)) {}

PocketSphinxRecognition::~PocketSphinxRecognition() {
  if (utterance_) input_->stop();
}

QString PocketSphinxRecognition::defaultModelRoot() {
  return QString::fromUtf8(NOLVEX_POCKETSPHINX_MODEL_ROOT);
}

bool PocketSphinxRecognition::isAvailable() const {
  return input_->hasDevice() && findSpeechModel(modelRoot_, QLocale::system()).has_value();
}

bool PocketSphinxRecognition::initialize(const QLocale& locale) {
  // Without a device there is nothing to listen to, so the model is not loaded at all.
  if (!input_->hasDevice()) return false;
  return loadModelFor(locale);
}

bool PocketSphinxRecognition::loadModelFor(const QLocale& locale) {
  const auto model = findSpeechModel(modelRoot_, locale);
  if (!model) return false;
  if (decoder_ && decoderModel_ == model->acousticModel) return true;
  stop();
  decoder_ = SphinxDecoder::open(*model);
  decoderModel_ = decoder_ ? model->acousticModel : QString();
  return decoder_ != nullptr;
}

bool PocketSphinxRecognition::listen(const SpeechListenSettings& settings,
                                     SpeechResultHandler onResult) {
  stop();
  if (!input_->hasDevice() || !loadModelFor(settings.locale)) return false;
  utterance_ = std::make_unique<SpeechUtterance>(*decoder_, settings, std::move(onResult));
  const bool started = input_->start([this](QByteArrayView pcm) { onPcm(pcm); },
                                     [this] { finish(); });
  if (!started) {
    // Nothing was heard, so the handler hears nothing either.
    utterance_.reset();
    decoder_->endUtterance();
    return false;
  }
  return true;
}

void PocketSphinxRecognition::onPcm(QByteArrayView pcm) {
  if (utterance_ && !utterance_->feed(pcm)) finish();
}

void PocketSphinxRecognition::stop() { finish(); }

void PocketSphinxRecognition::finish() {
  if (!utterance_) return;
  input_->stop();
  // Not listening any more by the time the final words arrive, so the handler may listen again.
  const std::unique_ptr<SpeechUtterance> utterance = std::move(utterance_);
  utterance->finish();
}

}  // namespace nolvex::plugins
