/*
 * Cuts the bytes of one run into chunks for the decoder and reports the words heard. feed()
 * collects samples, decodeChunk() checks the limits after each full chunk, and finish() decodes
 * the remainder and delivers the final words once. Since limits count samples and not clock time,
 * slow decoding does not shorten a run.
 */
#include "speech/SpeechUtterance.h"

#include <QByteArrayView>
#include <algorithm>
#include <cstring>

#include "speech/SpeechAudioInput.h"
#include "speech/SpeechDecoder.h"

namespace nolvex::plugins {

namespace {

// 3,000 ms gives 48,000 samples, and a negative time counts as 0. The product is 64-bit because
// 200,000 ms times 16,000 would overflow 32 bits.
std::int64_t utteranceSamplesFor(int milliseconds) {
  return std::int64_t{std::max(milliseconds, 0)} * SpeechAudioInput::kSampleRate / 1000;
}

}  // namespace

SpeechUtterance::SpeechUtterance(SpeechDecoder& decoder, const SpeechListenSettings& settings,
                                 SpeechResultHandler onResult)
    : decoder_(decoder),
      onResult_(std::move(onResult)),
      partialResults_(settings.partialResults),
      pauseLimitSamples_(utteranceSamplesFor(settings.pauseLimitMs)),
      totalLimitSamples_(utteranceSamplesFor(settings.totalLimitMs)) {
  pending_.reserve(kChunkSamples);
  decoder_.startUtterance();
}

bool SpeechUtterance::feed(QByteArrayView pcm) {
  if (limitReached_ || finished_) return false;
  QByteArray bytes = oddByte_ + pcm.toByteArray();
  oddByte_.clear();
  if (bytes.size() % 2) {
    // Of 641 bytes, 640 become 320 samples and the last waits to lead the next block; dropping it
    // would shift every later sample by a byte.
    oddByte_ = bytes.right(1);
    bytes.chop(1);
  }
  const qsizetype sampleCount = bytes.size() / 2;
  for (qsizetype i = 0; i < sampleCount && !limitReached_; ++i) {
    std::int16_t sample;
    std::memcpy(&sample, bytes.constData() + 2 * i, sizeof sample);
    pending_.push_back(sample);
    if (pending_.size() == kChunkSamples) {
      decodeChunk(pending_.data(), pending_.size());
      pending_.clear();
    }
  }
  return !limitReached_;
}

void SpeechUtterance::decodeChunk(const std::int16_t* samples, std::size_t count) {
  decoder_.process(samples, count);
  samplesFed_ += static_cast<std::int64_t>(count);
  if (decoder_.inSpeech()) lastSpeechSample_ = samplesFed_;
  // With chunks of 320 samples this is true at every fifth chunk.
  if (partialResults_ && samplesFed_ - lastPartialSample_ >= kPartialEverySamples) {
    lastPartialSample_ = samplesFed_;
    const QString words = decoder_.hypothesis();
    if (words != lastPartial_) {
      lastPartial_ = words;
      onResult_(words, false);
    }
  }
  // Before any speech the pause counts from the start of the run. With a pause limit of 48,000
  // samples and speech last heard at 16,000, the run ends at 64,000.
  if (samplesFed_ - lastSpeechSample_ >= pauseLimitSamples_ || samplesFed_ >= totalLimitSamples_) {
    limitReached_ = true;
  }
}

void SpeechUtterance::finish() {
  if (finished_) return;
  finished_ = true;
  // Fewer than 320 samples may be left over; without this the end of the last word could be lost.
  if (!pending_.empty() && !limitReached_) decoder_.process(pending_.data(), pending_.size());
  pending_.clear();
  decoder_.endUtterance();
  onResult_(decoder_.hypothesis(), true);
}

}  // namespace nolvex::plugins
