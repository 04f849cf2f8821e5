#pragma once
// How cloud sync reads the values of the wire and of stored task rows: times as epoch seconds,
// flags, and the conversions between JSON values and bound SQL values.

#include <QString>
#include <optional>

#include "core/Json.h"
#include "data/SqlValue.h"
#include "data/SyncRowQueries.h"

namespace nolvex {

// A JSON value as epoch seconds: integers as they are, other numbers truncated, texts holding
// an integer or an ISO-8601 date-time; none for anything else.
std::optional<qint64> syncSecondsOf(const Json& value);
// A stored value as epoch seconds; 0 when it reads as none.
qint64 syncSecondsOfStored(const SqlValue& value);
// Whether a wire flag is set: true, 1 or the text "true".
bool syncReadsTrue(const Json& value);
// Whether a stored flag is set: 1 or the text "true".
bool syncStoredTrue(const SqlValue& value);
// The value bound for a JSON value; arrays and objects are bound as their JSON text.
SqlValue syncParameterOf(const Json& value);
// The JSON value of a stored value; blobs as their UTF-8 text.
Json syncJsonOf(const SqlValue& value);
// The value of the named column in the row, or null when the row has none.
const SqlValue* syncColumn(const SyncRow& row, const char* name);

}  // namespace nolvex
