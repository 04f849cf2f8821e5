#pragma once
// Test helper: a speech recogniser on the platform's channel whose availability and words the
// test scripts.

#include <QString>

#include "platform/SpeechRecognition.h"

namespace nolvex::testing {

class FakeSpeechRecognition final : public SpeechRecognition {
 public:
  bool isAvailable() const override { return recognises; }
  bool initialize(const QLocale&) override { return recognises; }
  bool listen(const SpeechListenSettings&, SpeechResultHandler onResult) override {
    ++listens;
    handler = std::move(onResult);
    listening = true;
    return true;
  }
  // The final words are the last ones heard, as a recogniser that was stopped gives them.
  void stop() override {
    if (!listening) return;
    listening = false;
    ++stops;
    if (handler) handler(heard, true);
  }
  bool isListening() const override { return listening; }

  // Words arriving while listening.
  void hear(const QString& words) {
    heard = words;
    if (listening && handler) handler(words, false);
  }

  bool recognises = true;
  bool listening = false;
  int listens = 0;
  int stops = 0;
  QString heard;
  SpeechResultHandler handler;
};

}  // namespace nolvex::testing
