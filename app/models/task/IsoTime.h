#pragma once
// Times inside task JSON: written as ISO 8601 text with milliseconds (local without a zone suffix,
// universal with "Z"), read strictly or leniently.

#include <QDateTime>
#include <QString>
#include <optional>

#include "utils/Json.h"

namespace nolvex {

// "2025-06-10T10:15:00.000" for a local time, "2025-06-10T08:15:00.000Z" for a universal one.
QString isoTimeText(const QDateTime& time);

// Accepts a date alone, a date and time joined by "T" or a blank, with optional seconds and
// fraction, and a "Z" or numeric offset (none means local time); anything else is no time.
std::optional<QDateTime> readIsoTime(const QString& text);
// The same for a JSON value; a value that is not text is no time.
std::optional<QDateTime> readIsoTime(const Json& value);

}  // namespace nolvex
