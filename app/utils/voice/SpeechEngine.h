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
  // Starts listening; false when it could not start.
  virtual bool listen(const SpeechListenSettings& settings, SpeechResultHandler onResult) = 0;
  // Ends the utterance; the final result reaches the handler before this returns.
  virtual void stop() = 0;
  virtual bool isListening() const = 0;
};

}  // namespace nolvex
