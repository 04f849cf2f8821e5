#pragma once
// The lexical pieces of an iCalendar file: escaped text values, folded content lines and the two
// date-time forms (floating local time and UTC).

#include <QDateTime>
#include <QString>

namespace nolvex {

// Backslash, comma and semicolon get a backslash in front; every line break (LF, CR LF or a lone
// CR) becomes the two characters "\n", so no value can end its content line early.
QString escapeIcsText(const QString& text);

// A line of at most 75 UTF-16 code units stays whole; a longer one is cut into 75, then pieces
// of 74, each further piece after CR LF and one space. A cut that would split a surrogate pair
// moves back one code unit, so the character starts the next piece.
QString foldIcsLine(const QString& line);

// "20250303T090000": the local wall-clock digits with no zone (a floating time), or with `utc`
// the moment in UTC followed by "Z". Fractions of a second are dropped.
QString icsDateTime(const QDateTime& time, bool utc = false);

}  // namespace nolvex
