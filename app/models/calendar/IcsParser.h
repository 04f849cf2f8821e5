#pragma once
// Reads the events of an iCalendar text: content lines unfolded, properties with their
// parameters, text escapes and the date-time forms a calendar export writes.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QTimeZone>
#include <optional>

#include "models/calendar/IcsEvent.h"
#include "utils/WorkWatch.h"
#include "utils/import/ImportLimits.h"

namespace nolvex {

// Never fails: events that cannot be read are listed by title, and an event left open at the
// end of the text is dropped. Past mostEvents events (read or not) reading stops and the result
// says so; a cancelled watch stops it early with what was read so far.
IcsParseResult parseIcs(const QString& text, const WorkWatch& watch = {},
                        qsizetype mostEvents = ImportLimits::kCalendarEvents);

// The calendar text of a file's bytes: a leading byte-order mark dropped, folded lines joined on
// the bytes (a fold may split a character), then decoded as strict UTF-8; none when the file is
// not UTF-8, or when a content line once unfolded is longer than longestLine bytes (then
// *overLong, when given, is set).
std::optional<QString> readIcsBytes(const QByteArray& bytes,
                                    qsizetype longestLine = ImportLimits::kCalendarLineBytes,
                                    bool* overLong = nullptr);

namespace IcsText {
// The content lines of the text: line ends of any kind, folded lines joined, empty lines dropped.
QStringList unfold(const QString& text);
QList<QByteArray> unfoldBytes(const QByteArray& bytes);
// Backslash escapes of a text value: \n and \N a line feed; \, \; and \\ that character; any
// other backslash stays.
QString unescape(const QString& value);
// A date-time value: a date gives local midnight; a time ending in Z is UTC shown in local time;
// a time in a known zone (its TZID) is that moment shown in local time; any other time is local
// wall-clock time. None when unreadable.
std::optional<QDateTime> parseDateTime(const QString& value,
                                       const std::optional<QTimeZone>& zone = std::nullopt);
// The end of an event that starts then and lasts the DURATION value ("PT45M", "P1D", "P2W",
// "-PT5M"): days and weeks are calendar days; none when the value does not read.
std::optional<QDateTime> endAfter(const QDateTime& start, const QString& duration);
}  // namespace IcsText

}  // namespace nolvex
