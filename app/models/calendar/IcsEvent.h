#pragma once
// One usable event read from an iCalendar file, and what reading a whole file gives.

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace nolvex {

struct IcsEvent {
  QString uid;
  // Never empty.
  QString title;
  QDateTime start;
  // Always after the start.
  QDateTime end;
  std::optional<QString> description;
  std::optional<QString> location;
  // It repeats (RRULE, RDATE or EXDATE): only its first occurrence is read.
  bool repeats = false;

  bool operator==(const IcsEvent&) const = default;
};

struct IcsParseResult {
  QList<IcsEvent> events;
  // One text per event that could not be read, such as "Standup: no start time".
  QStringList unreadable;
  // The text held more events than the reader takes: reading stopped there, and the calendar is
  // not to be imported.
  bool tooManyEvents = false;
};

}  // namespace nolvex
