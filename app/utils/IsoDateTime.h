#pragma once
// ISO-8601 date-time text as stored inside JSON documents: a lenient reader and the writer.

#include <QDateTime>
#include <QString>
#include <optional>

namespace nolvex {

// Reads "2025-06-10", "2025-06-10T09:30", "2025-06-10 09:30:05.250", with an optional "Z" or
// numeric offset (the result is then UTC; without one it is local time). Dashes and colons may
// be left out. Digits beyond milliseconds are dropped. Anything else, including an impossible
// date or time, gives nothing.
std::optional<QDateTime> readIsoDateTime(const QString& text);

// "YYYY-MM-DDTHH:MM:SS.mmm": UTC times (and times with an offset, converted) end in "Z", local
// times have no suffix.
QString writeIsoDateTime(const QDateTime& time);

}  // namespace nolvex
