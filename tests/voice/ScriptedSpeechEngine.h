#pragma once
// A speech engine whose answers and results the test scripts.

#include <QString>
#include <stdexcept>
#include <utility>
#include <vector>

#include "utils/voice/SpeechEngine.h"

namespace nolvex::testing {

class ScriptedSpeechEngine final : public SpeechEngine {
 public:
  bool initialize(const QLocale& locale) override {
    ++initializeCalls;
    initializedFor = locale;
    if (throwOnInitialize) throw std::runtime_error("recogniser crashed");
    return recognises;
  }
  bool listen(const SpeechListenSettings& settings, SpeechResultHandler onResult) override {
    ++listenCalls;
    lastSettings = settings;
    handler = std::move(onResult);
    listening = true;
    return true;
  }
  void stop() override {
    ++stopCalls;
    listening = false;
    if (!finalLater && handler) handler(finalWords, true);
  }
  bool isListening() const override { return listening; }

  // A result arriving from the recogniser.
  void hear(const QString& words, bool final = false) {
    if (final) listening = false;
    handler(words, final);
  }

  bool recognises = true;
  bool throwOnInitialize = false;
  QString finalWords;
  // Like a recogniser that decodes elsewhere: stop() only stops, the final words come by hear().
  bool finalLater = false;
  bool listening = false;
  int initializeCalls = 0;
  int listenCalls = 0;
  int stopCalls = 0;
  QLocale initializedFor;
  SpeechListenSettings lastSettings;
  SpeechResultHandler handler;
};

}  // namespace nolvex::testing
