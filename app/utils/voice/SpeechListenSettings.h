#pragma once
// How a speech recogniser is asked to listen: results, limits and language.

#include <QLocale>

namespace nolvex {

// What the recogniser is told the speech is for; a recogniser without the notion ignores it.
enum class SpeechListenMode { Confirmation, Search, Dictation };

struct SpeechListenSettings {
  bool partialResults = true;
  // Off: recognition on the device is not required (it may still happen there).
  bool onDeviceOnly = false;
  SpeechListenMode listenMode = SpeechListenMode::Confirmation;
  bool haptics = false;
  bool autoPunctuation = false;
  // Listening ends by itself after this long without speech, and after the total in any case.
  int pauseLimitMs = 30'000;
  int totalLimitMs = 600'000;
  QLocale locale = QLocale::system();
};

}  // namespace nolvex
