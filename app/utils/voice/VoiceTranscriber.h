#pragma once
// Turns speech into a task title: checks once for recognition, keeps the latest words heard.

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "utils/voice/SpeechListenSettings.h"

namespace nolvex {

class SpeechEngine;

class VoiceTranscriber {
 public:
  explicit VoiceTranscriber(std::shared_ptr<SpeechEngine> engine,
                            SpeechListenSettings settings = {});
  // Stops a run still listening; its last words reach nobody, and an answer still owed is not
  // given.
  ~VoiceTranscriber();
  VoiceTranscriber(const VoiceTranscriber&) = delete;
  VoiceTranscriber& operator=(const VoiceTranscriber&) = delete;

  // The first call asks the engine whether it can recognise speech; an error counts as no.
  // Later calls change nothing, so a failed check is not retried during the run.
  void ensureChecked();
  bool available() const { return available_; }

  // Does nothing while unavailable. Otherwise clears the transcript and listens; every result,
  // partial or final, replaces the transcript and reaches onWords. A run still going ends
  // first: its later words reach nobody, and a stop waiting for them is answered with what it
  // had heard.
  void startListening(std::function<void(const QString& words)> onWords);
  // Stops listening when the engine still listens and waits for its final words, then answers
  // the transcript trimmed, or nothing when it is blank, and clears it. The answer comes on the
  // main loop, before this returns when there is nothing to wait for.
  void stopListening(std::function<void(std::optional<QString> text)> onAnswer);

  // The new task's title: the transcript as a title, or the next "Voice task <n>" after the
  // existing titles when nothing usable was heard.
  static QString titleFor(const QStringList& existingTitles, const QString& transcript);
  // The first line of non-empty trimmed text, shortened to 60 UTF-16 code units with "…",
  // without trailing dots, with a capital first letter.
  static QString asTitle(const QString& text);

 private:
  struct Run;
  void onResult(const Run& from, const QString& words, bool final);
  void stopEngine();
  void endRun();
  void answerStops();

  std::shared_ptr<SpeechEngine> engine_;
  SpeechListenSettings settings_;
  bool probed_ = false;
  bool available_ = false;
  QString transcript_;
  std::function<void(const QString& words)> onWords_;
  // The run listening now, until its final words are in; its results reach this transcriber
  // only while it is the current one.
  std::shared_ptr<Run> run_;
  std::vector<std::function<void(std::optional<QString> text)>> pendingStops_;
};

}  // namespace nolvex
