/*
 * Translates between JSON values from the wire and SQL values from stored rows, so that both sides
 * can be read under matching rules. Times become epoch seconds, with one text reader serving both
 * sides, and flags become booleans under a strict test. The remaining functions convert single
 * values in each direction and find a column in a row.
 */
#include "models/sync/SyncValues.h"

#include <limits>

#include "core/JsonRead.h"
#include "utils/IsoDateTime.h"

namespace nolvex {

namespace {

std::optional<qint64> syncSecondsOfText(const QString& text) {
  bool whole = false;
  // The integer reading comes first, so "1700000000" is taken as epoch seconds and does not reach
  // the date reader.
  const qint64 number = text.toLongLong(&whole);
  if (whole) return number;
  const auto time = readIsoDateTime(text);
  if (!time) return std::nullopt;
  return time->toSecsSinceEpoch();
}

}  // namespace

std::optional<qint64> syncSecondsOf(const Json& value) {
  if (value.is_number_integer()) return value.get<qint64>();
  if (value.is_number_unsigned()) {
    const auto unsignedValue = value.get<quint64>();
    if (unsignedValue > quint64(std::numeric_limits<qint64>::max())) return std::nullopt;
    return qint64(unsignedValue);
  }
  if (value.is_number_float()) {
    // Drops the fraction, so 1700000000.9 gives 1700000000; a number outside the bounds gives
    // none.
    return truncatedInRange(value.get<double>(), std::numeric_limits<qint64>::min() / 2,
                            std::numeric_limits<qint64>::max() / 2);
  }
  if (value.is_string()) return syncSecondsOfText(fromUtf8(value.get_ref<const std::string&>()));
  return std::nullopt;
}

// Nulls, blobs, unreadable texts and out-of-range reals all give 0, so the result cannot tell them
// from the epoch itself.
qint64 syncSecondsOfStored(const SqlValue& value) {
  switch (value.kind()) {
    case SqlValue::Kind::Integer:
      return value.toInteger();
    case SqlValue::Kind::Real:
      return truncatedInRange(value.toReal(), std::numeric_limits<qint64>::min() / 2,
                              std::numeric_limits<qint64>::max() / 2)
          .value_or(0);
    case SqlValue::Kind::Text:
      return syncSecondsOfText(value.toText()).value_or(0);
    default:
      return 0;
  }
}

bool syncReadsTrue(const Json& value) {
  if (value.is_boolean()) return value.get<bool>();
  // Among integers just 1 counts as set; 2 does not, and neither does the float 1.0, which falls
  // through to the text test.
  if (value.is_number_integer() || value.is_number_unsigned()) return value.get<qint64>() == 1;
  return value.is_string() && value.get_ref<const std::string&>() == "true";
}

bool syncStoredTrue(const SqlValue& value) {
  return (value.kind() == SqlValue::Kind::Integer && value.toInteger() == 1) ||
         (value.kind() == SqlValue::Kind::Text && value.toText() == QLatin1String("true"));
}

SqlValue syncParameterOf(const Json& value) {
  if (value.is_null()) return SqlValue();
  if (value.is_boolean()) return SqlValue(value.get<bool>());
  // Tested before the general number case, because a double holds whole numbers exactly only up to
  // 2^53 and larger integers would lose digits.
  if (value.is_number_integer()) return SqlValue(value.get<qint64>());
  if (value.is_number()) return SqlValue(value.get<double>());
  if (value.is_string()) return SqlValue(fromUtf8(value.get_ref<const std::string&>()));
  return SqlValue(dumpJson(value));
}

Json syncJsonOf(const SqlValue& value) {
  switch (value.kind()) {
    case SqlValue::Kind::Integer:
      return value.toInteger();
    case SqlValue::Kind::Real:
      return value.toReal();
    case SqlValue::Kind::Text:
      // Stored text becomes a JSON string even when it holds an array or object that
      // syncParameterOf wrote out as text; it is not parsed back.
      return toUtf8(value.toText());
    case SqlValue::Kind::Blob:
      return toUtf8(QString::fromUtf8(*value.blob()));
    default:
      return nullptr;
  }
}

// The pointer refers into the given row, so it must not outlive it. A column holding SQL null
// still gives a pointer, which tells it from an absent column.
const SqlValue* syncColumn(const SyncRow& row, const char* name) {
  for (const auto& entry : row) {
    if (entry.first == QLatin1String(name)) return &entry.second;
  }
  return nullptr;
}

}  // namespace nolvex
