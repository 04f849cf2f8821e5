/*
 * Words a task's past for display: how long an earlier version was, and one line for each history
 * event. versionWordsText builds on versionWordCount, and historyLogLines starts each line with
 * historyEventLabel, so a changed label changes the log too. The given events are read and never
 * altered.
 */
#include "models/inspector/TaskPast.h"

#include <QRegularExpression>

#include "utils/format/DateTimeFormat.h"

namespace nolvex {

int versionWordCount(const QString& text) {
  // The Unicode option lets the gap match white space beyond ASCII, such as a no-break space.
  static const QRegularExpression kVersionWordGap(QStringLiteral("\\s+"),
                                                  QRegularExpression::UseUnicodePropertiesOption);
  // Without SkipEmptyParts a blank text would leave one empty piece and count as 1.
  return static_cast<int>(text.trimmed().split(kVersionWordGap, Qt::SkipEmptyParts).size());
}

QString versionWordsText(const QString& text) {
  const int count = versionWordCount(text);
  return QString::number(count) + (count == 1 ? QStringLiteral(" word") : QStringLiteral(" words"));
}

QString historyEventLabel(HistoryEventType type) {
  const char* label = "Created";
  switch (type) {
    case HistoryEventType::created:
      label = "Created";
      break;
    case HistoryEventType::moved:
      label = "Moved";
      break;
    case HistoryEventType::resized:
      label = "Resized";
      break;
    case HistoryEventType::split:
      label = "Split";
      break;
    case HistoryEventType::duplicated:
      label = "Duplicated";
      break;
    case HistoryEventType::completed:
      label = "Completed";
      break;
    case HistoryEventType::missed:
      label = "Missed";
      break;
    case HistoryEventType::ratingSet:
      label = "Rated";
      break;
    case HistoryEventType::colorChanged:
      label = "Recolored";
      break;
    case HistoryEventType::titleChanged:
      label = "Renamed to";
      break;
    case HistoryEventType::reopened:
      label = "Reopened";
      break;
    case HistoryEventType::cancelled:
      label = "Cancelled";
      break;
    case HistoryEventType::resurfaced:
      label = "Resurfaced";
      break;
  }
  return QString::fromLatin1(label).toLower();
}

QList<HistoryLogLine> historyLogLines(const QList<HistoryEvent>& events) {
  QList<HistoryLogLine> lines;
  lines.reserve(events.size());
  // The order is reversed, not sorted by time, so newest first holds only if the events were
  // stored oldest first.
  for (auto event = events.crbegin(); event != events.crend(); ++event) {
    QString what = historyEventLabel(event->type);
    // Only the label is lower-cased; a new title "Tea" reads "renamed to  Tea".
    if (!event->detail.isEmpty()) what += QStringLiteral("  ") + event->detail;
    lines.append({formatDateTime(event->timestamp) + QStringLiteral("  "), what});
  }
  return lines;
}

}  // namespace nolvex
