#pragma once
// Turns speech into a task title: checks once for recognition, keeps the latest words heard.

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

#include "utils/voice/SpeechListenSettings.h"

namespace nolvex {

class SpeechEngine;

class VoiceTranscriber {
 public:
  explicit VoiceTranscriber(std::shared_ptr<SpeechEngine> engine,
                            SpeechListenSettings settings = {});
  // Stops a run still listening; its last words reach nobody.
  ~VoiceTranscriber();
  VoiceTranscriber(const VoiceTranscriber&) = delete;
  VoiceTranscriber& operator=(const VoiceTranscriber&) = delete;

  // The first call asks the engine whether it can recognise speech; an error counts as no.
  // Later calls change nothing, so a failed check is not retried during the run.
  void ensureChecked();
  bool available() const { return available_; }

  // Does nothing while unavailable. Otherwise clears the transcript and listens; every result,
  // partial or final, replaces the transcript and reaches onWords.
  void startListening(std::function<void(const QString& words)> onWords);
  // Stops listening when the engine still listens, then answers the transcript trimmed, or
  // nothing when it is blank, and clears it.
  std::optional<QString> stopListening();

  // The new task's title: the transcript as a title, or the next "Voice task <n>" after the
  // existing titles when nothing usable was heard.
  static QString titleFor(const QStringList& existingTitles, const QString& transcript);
  // The first line of non-empty trimmed text, shortened to 60 UTF-16 code units with "…",
  // without trailing dots, with a capital first letter.
  static QString asTitle(const QString& text);

 private:
  void stopEngine();

  std::shared_ptr<SpeechEngine> engine_;
  SpeechListenSettings settings_;
  bool probed_ = false;
  bool available_ = false;
  QString transcript_;
  std::function<void(const QString& words)> onWords_;
};

}  // namespace nolvex
