#pragma once
// Reads the events of an iCalendar text: content lines unfolded, properties with their
// parameters, text escapes and the date-time forms a calendar export writes.

#include <QString>

#include "models/calendar/IcsEvent.h"

namespace nolvex {

// Never fails: events that cannot be read are listed by title, and an event left open at the
// end of the text is dropped.
IcsParseResult parseIcs(const QString& text);

namespace IcsText {
// The content lines of the text: line ends of any kind, folded lines joined, empty lines dropped.
QStringList unfold(const QString& text);
// Backslash escapes of a text value: \n and \N a line feed; \, \; and \\ that character; any
// other backslash stays.
QString unescape(const QString& value);
// A date-time value: a date gives local midnight; a time ending in Z is UTC shown in local time;
// any other time is local wall-clock time. None when unreadable.
std::optional<QDateTime> parseDateTime(const QString& value);
}  // namespace IcsText

}  // namespace nolvex
