#pragma once
// The daily note tile's plain rules: the day label, the checklist read from its stored text and
// the lists that adding, toggling and removing a line hand on.

#include <QDateTime>
#include <QList>
#include <QString>

#include "models/task/ChecklistItem.h"

namespace nolvex {

// "Today · Aug 25", "Tomorrow · Aug 26", "Yesterday · Aug 24", else "Aug 20, 2026"; days are
// counted on the calendar, so a day of 23 or 25 hours is still one day.
QString dailyNoteDayLabel(const QDateTime& day, const QDateTime& now);
// The day's local midnight.
QDateTime dailyNoteMidnight(const QDate& date);
// Absent, empty, malformed or non-list text gives no lines; elements that are not readable
// objects are skipped.
QList<ChecklistItem> decodeDailyChecklist(const QString& text);
int openChecklistLines(const QList<ChecklistItem>& items);
// The list with a new line (a UUID v4, the trimmed text, effort none) appended; none when the
// trimmed text is empty.
std::optional<QList<ChecklistItem>> checklistWithLine(const QList<ChecklistItem>& items,
                                                      const QString& text);
QList<ChecklistItem> checklistToggled(const QList<ChecklistItem>& items, const QString& id);
QList<ChecklistItem> checklistWithout(const QList<ChecklistItem>& items, const QString& id);

}  // namespace nolvex
