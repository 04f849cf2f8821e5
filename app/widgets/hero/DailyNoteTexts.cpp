/*
 * Words a daily note's date and reads and edits its checklist. The editing functions return a
 * changed copy and leave the list they were given untouched, so the caller decides what to keep.
 */
#include "widgets/hero/DailyNoteTexts.h"

#include <algorithm>

#include "core/Ids.h"
#include "core/LenientJson.h"
#include "utils/format/DateTimeFormat.h"

namespace nolvex {

QString dailyNoteDayLabel(const QDateTime& day, const QDateTime& now) {
  // Counts calendar days, not hours: from 23:59 to 00:01 the next morning is already 1, so it
  // reads "Tomorrow".
  const qint64 d = now.date().daysTo(day.date());
  if (d == 0) return QStringLiteral("Today · ") + formatDate(day);
  if (d == 1) return QStringLiteral("Tomorrow · ") + formatDate(day);
  if (d == -1) return QStringLiteral("Yesterday · ") + formatDate(day);
  return formatDateYear(day);
}

// Gives the day's first valid moment, which is later than 00:00 where a clock change skips
// midnight.
QDateTime dailyNoteMidnight(const QDate& date) { return date.startOfDay(); }

// Blank text, or text that does not parse to an array, gives an empty list. Entries that cannot be
// read are dropped one by one, and the rest keep their order.
QList<ChecklistItem> decodeDailyChecklist(const QString& text) {
  QList<ChecklistItem> items;
  if (text.trimmed().isEmpty()) return items;
  const Json parsed = parseLenientJson(text);
  if (!parsed.is_array()) return items;
  for (const Json& element : parsed) {
    if (!element.is_object()) continue;
    auto item = ChecklistItem::fromJson(element);
    if (item) items.append(std::move(item.value()));
  }
  return items;
}

int openChecklistLines(const QList<ChecklistItem>& items) {
  return static_cast<int>(std::count_if(items.begin(), items.end(),
                                        [](const ChecklistItem& item) { return !item.done; }));
}

std::optional<QList<ChecklistItem>> checklistWithLine(const QList<ChecklistItem>& items,
                                                      const QString& text) {
  const QString trimmed = text.trimmed();
  // No value means there was nothing to add, as distinct from an unchanged list.
  if (trimmed.isEmpty()) return std::nullopt;
  QList<ChecklistItem> next = items;
  ChecklistItem line;
  line.id = newId();
  line.text = trimmed;
  line.effort = TaskEffort::none;
  next.append(line);
  return next;
}

QList<ChecklistItem> checklistToggled(const QList<ChecklistItem>& items, const QString& id) {
  QList<ChecklistItem> next = items;
  for (ChecklistItem& item : next) {
    if (item.id == id) item.done = !item.done;
  }
  return next;
}

QList<ChecklistItem> checklistWithout(const QList<ChecklistItem>& items, const QString& id) {
  QList<ChecklistItem> next;
  for (const ChecklistItem& item : items) {
    if (item.id != id) next.append(item);
  }
  return next;
}

}  // namespace nolvex
