#include "speech/PocketSphinxRecognition.h"

#include <exception>

#include "core/Diagnostics.h"
#include "speech/SpeechAudioInput.h"
#include "speech/SpeechDecodingWorker.h"
#include "speech/SpeechModels.h"
#include "speech/SphinxDecoder.h"

namespace nolvex::plugins {

PocketSphinxRecognition::PocketSphinxRecognition(std::shared_ptr<SpeechAudioInput> input,
                                                 QString modelRoot,
                                                 SpeechDecoderFactory openDecoder)
    : input_(std::move(input)),
      modelRoot_(std::move(modelRoot)),
      openDecoder_(openDecoder ? std::move(openDecoder) : &SphinxDecoder::open) {}

SpeechDecodingWorker& PocketSphinxRecognition::worker() {
  // The thread starts with the first model asked for, so a run that never uses speech has none.
  if (!worker_) {
    worker_ = std::make_unique<SpeechDecodingWorker>(
        openDecoder_, [this](const SpeechDecodingWorker::Event& event) {
          using Kind = SpeechDecodingWorker::Event::Kind;
          if (event.kind == Kind::ModelFailed) {
            if (event.text == requestedModel_) modelFailed_ = true;
            return;
          }
          onWords(event.run, event.text, event.kind == Kind::FinalWords);
        });
  }
  return *worker_;
}

PocketSphinxRecognition::~PocketSphinxRecognition() {
  // The thread ends first, so no result can reach a handler while the rest goes.
  worker_.reset();
  if (listening_) input_->stop();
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
  if (model->acousticModel == requestedModel_) return !modelFailed_;
  stop();
  worker().load(*model);
  requestedModel_ = model->acousticModel;
  modelFailed_ = false;
  return true;
}

bool PocketSphinxRecognition::listen(const SpeechListenSettings& settings,
                                     SpeechResultHandler onResult) {
  stop();
  if (!input_->hasDevice() || !loadModelFor(settings.locale)) return false;
  const std::uint64_t run = ++run_;
  worker().start(run, settings);
  if (!input_->start([this](QByteArrayView pcm) { onPcm(pcm); }, [this] { stop(); })) {
    // Nothing was heard, so the handler hears nothing either.
    worker().finish(run);
    return false;
  }
  handlers_[run] = std::move(onResult);
  listening_ = true;
  return true;
}

void PocketSphinxRecognition::onPcm(QByteArrayView pcm) {
  if (listening_) worker().feed(run_, pcm.toByteArray());
}

void PocketSphinxRecognition::stop() {
  if (!listening_) return;
  listening_ = false;
  input_->stop();
  worker().finish(run_);
}

void PocketSphinxRecognition::onWords(std::uint64_t run, const QString& words, bool final) {
  const auto found = handlers_.find(run);
  if (found == handlers_.end()) return;
  // A copy: the handler may listen again, which changes the table.
  const SpeechResultHandler handler = found->second;
  if (final) {
    handlers_.erase(found);
    // A run that ended on the decoding thread (a limit reached, a decoder failure) stops
    // capture here, before its handler hears the end, so the handler may listen again.
    if (run == run_ && listening_) {
      listening_ = false;
      input_->stop();
    }
  }
  if (!handler) return;
  // This runs in a queued call, which no exception may leave.
  try {
    handler(words, final);
  } catch (const std::exception& e) {
    printDiagnostic(QStringLiteral("speech result handler failed"), QString::fromUtf8(e.what()));
  } catch (...) {
    printDiagnostic(QStringLiteral("speech result handler failed"),
                    QStringLiteral("unknown error"));
  }
}

}  // namespace nolvex::plugins
