#pragma once
// The texts of a task's past as the inspector shows them: the words of an earlier version and the
// lines of the history log.

#include <QList>
#include <QString>

#include "models/task/HistoryEvent.h"

namespace nolvex {

// The pieces left when the trimmed text is split at every run of white space; 0 for a blank text.
int versionWordCount(const QString& text);
// "1 word", "0 words", "12 words".
QString versionWordsText(const QString& text);

// The label of an event kind, as the log shows it: lower case ("renamed to").
QString historyEventLabel(HistoryEventType type);

struct HistoryLogLine {
  // formatDateTime of the event's time followed by two spaces.
  QString time;
  // The label, and two spaces and the detail when the detail is not empty.
  QString what;
  bool operator==(const HistoryLogLine&) const = default;
};

// One line per event, newest first (the stored order reversed).
QList<HistoryLogLine> historyLogLines(const QList<HistoryEvent>& events);

}  // namespace nolvex
