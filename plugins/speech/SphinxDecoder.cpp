/*
 * Puts a PocketSphinx decoder behind the SpeechDecoder interface. open() builds it from the
 * model's three paths, and the object then owns it until the destructor frees it. Audio goes in
 * between startUtterance() and endUtterance(), and hypothesis() can be read both during the
 * utterance and after it.
 */
#include "speech/SphinxDecoder.h"

#include <pocketsphinx.h>
#include <sphinxbase/err.h>

#include "core/Diagnostics.h"
#include "speech/SpeechModels.h"

namespace nolvex::plugins {

std::unique_ptr<SpeechDecoder> SphinxDecoder::open(const SpeechModel& model) {
  // The library logs every setting and step to stderr; the planner reports failures itself.
  err_set_logfp(nullptr);
  // Named variables keep the path bytes alive while the library reads the raw pointers.
  const QByteArray hmm = model.acousticModel.toLocal8Bit();
  const QByteArray lm = model.languageModel.toLocal8Bit();
  const QByteArray dict = model.dictionary.toLocal8Bit();
  cmd_ln_t* config = cmd_ln_init(nullptr, ps_args(), TRUE, "-hmm", hmm.constData(), "-lm",
                                 lm.constData(), "-dict", dict.constData(), nullptr);
  if (!config) {
    printDiagnostic(QStringLiteral("speech model unusable"), model.acousticModel);
    return nullptr;
  }
  ps_decoder_t* decoder = ps_init(config);
  // The decoder holds its own reference to the configuration, so this one is released whether or
  // not ps_init() succeeded.
  cmd_ln_free_r(config);
  if (!decoder) {
    printDiagnostic(QStringLiteral("speech model unusable"), model.acousticModel);
    return nullptr;
  }
  return std::unique_ptr<SphinxDecoder>(new SphinxDecoder(decoder));
}

SphinxDecoder::~SphinxDecoder() { ps_free(decoder_); }

bool SphinxDecoder::startUtterance() { return ps_start_utt(decoder_) >= 0; }

void SphinxDecoder::process(const std::int16_t* samples, std::size_t count) {
  // The two flags ask for the search to run right away and say that this is not the whole
  // utterance.
  ps_process_raw(decoder_, samples, count, FALSE, FALSE);
}

bool SphinxDecoder::inSpeech() const { return ps_get_in_speech(decoder_) != 0; }

QString SphinxDecoder::hypothesis() const {
  // Null means no words yet; otherwise the text belongs to the decoder, so it is copied into the
  // QString.
  const char* words = ps_get_hyp(decoder_, nullptr);
  return words ? QString::fromUtf8(words) : QString();
}

void SphinxDecoder::endUtterance() { ps_end_utt(decoder_); }

}  // namespace nolvex::plugins
