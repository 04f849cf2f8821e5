#pragma once
// What the voice transcriber needs of a speech recogniser; tests script their own.

#include <QString>
#include <functional>

#include "utils/voice/SpeechListenSettings.h"

class QLocale;

namespace nolvex {

// Called with the recognised words so far and whether they are the final result.
using SpeechResultHandler = std::function<void(const QString& words, bool final)>;

class SpeechEngine {
 public:
  virtual ~SpeechEngine() = default;
  // Whether recognition in the locale's language can run here.
  virtual bool initialize(const QLocale& locale) = 0;
  // Starts listening; false when it could not start. Results reach the handler on the main
  // loop, in order; every run that started ends with exactly one final result, whether it was
  // stopped or ended by itself.
  virtual bool listen(const SpeechListenSettings& settings, SpeechResultHandler onResult) = 0;
  // Ends the utterance: listening stops at once, the final result reaches the handler once it is
  // ready, which may be before this returns or later on the main loop.
  virtual void stop() = 0;
  virtual bool isListening() const = 0;
};

}  // namespace nolvex
