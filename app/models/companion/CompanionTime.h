#pragma once
// Times in companion records: written as local ISO 8601 text with milliseconds, read leniently.

#include <QDateTime>
#include <optional>

#include "core/Json.h"

namespace nolvex {

// A JSON text holding an ISO 8601 date or date-time (a text without a zone is local time).
std::optional<QDateTime> companionTimeFrom(const QString& text);
// The same for a JSON value, which must be a text.
std::optional<QDateTime> companionTimeFrom(const Json& value);

// Local time without a zone suffix, e.g. "2025-03-14T09:05:00.000".
Json companionTimeJson(const QDateTime& time);

}  // namespace nolvex
