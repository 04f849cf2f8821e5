#pragma once
// Finds the installed recognition model for a language, laid out as Debian installs them.

#include <QString>
#include <optional>

class QLocale;

namespace nolvex::plugins {

struct SpeechModel {
  QString acousticModel;  // folder
  QString languageModel;  // file
  QString dictionary;     // file
};

// The model under root for the locale's language: the one named for the locale ("en-us"), else
// the first other one of its language ("en-gb" for a British locale when only US English is
// there); none when no model of the language is complete. The C locale counts as US English.
std::optional<SpeechModel> findSpeechModel(const QString& root, const QLocale& locale);

}  // namespace nolvex::plugins
