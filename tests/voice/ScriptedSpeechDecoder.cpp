/*
 * Produces words from sample counts alone, so a test can predict them exactly. Decoders from one
 * factory share a DecoderScript, through which the test sets failures and reads back counts and
 * thread ids; the ids are guarded by threadsMutex.
 */
#include "voice/ScriptedSpeechDecoder.h"

#include <QDir>
#include <QFile>
#include <stdexcept>

namespace nolvex::testing {

ScriptedSpeechDecoder::ScriptedSpeechDecoder(std::shared_ptr<DecoderScript> script)
    : script_(std::move(script)) {
  ++script_->opened;
  const std::lock_guard lock(script_->threadsMutex);
  script_->openedOn = std::this_thread::get_id();
}

ScriptedSpeechDecoder::~ScriptedSpeechDecoder() {
  ++script_->closed;
  const std::lock_guard lock(script_->threadsMutex);
  script_->closedOn = std::this_thread::get_id();
}

bool ScriptedSpeechDecoder::startUtterance() {
  samples_ = 0;
  ended_ = false;
  return true;
}

void ScriptedSpeechDecoder::process(const std::int16_t*, std::size_t count) {
  {
    const std::lock_guard lock(script_->threadsMutex);
    script_->processedOn = std::this_thread::get_id();
  }
  const std::int64_t limit = script_->throwAfterSamples;
  // Tested before this piece is added: with a limit of 8000 and pieces of 320 samples, 25 go in
  // and the 26th throws.
  if (limit >= 0 && samples_ >= limit) throw std::runtime_error("decoder ran out of memory");
  samples_ += static_cast<std::int64_t>(count);
  script_->samplesProcessed += static_cast<std::int64_t>(count);
  // Released last, so whoever acquires it finds the counts updated; a call that throws releases
  // nothing.
  script_->decoding.release();
}

QString ScriptedSpeechDecoder::hypothesis() const {
  if (ended_) return QStringLiteral("final %1").arg(samples_);
  // Whole tenths only: 1599 samples still give "heard 0".
  return QStringLiteral("heard %1").arg(samples_ / 1'600);
}

ScriptedModelRoot::ScriptedModelRoot() {
  const QDir root(dir_.path());
  root.mkpath(QStringLiteral("en-us/en-us"));
  for (const char* name : {"en-us/en-us.lm.bin", "en-us/en-us.dict"}) {
    QFile file(root.filePath(QString::fromLatin1(name)));
    file.open(QIODevice::WriteOnly);
  }
}

plugins::SpeechDecoderFactory scriptedDecoders(std::shared_ptr<DecoderScript> script) {
  return [script](const plugins::SpeechModel&) -> std::unique_ptr<plugins::SpeechDecoder> {
    // Read at every call, so a test can change it between loads; a refused load leaves opened
    // unchanged.
    if (script->failToOpen) return nullptr;
    return std::make_unique<ScriptedSpeechDecoder>(script);
  };
}

}  // namespace nolvex::testing
