#pragma once
// Readers of a tool's arguments that refuse bad input with a sentence naming the argument.

#include <QDateTime>
#include <QString>
#include <limits>
#include <optional>
#include <string_view>

#include "core/Json.h"

namespace nolvex {

// Every reader treats a missing key and a JSON null alike, and throws RpcInvalidParams.

// The whole numbers an integer argument may take: the range its tool allows, or the range of the
// type the tool narrows it to. A whole number outside it, however large, is refused with
// "\"<key>\" must be between <least> and <most>.", never as if it were not a number.
struct IntRange {
  qint64 least = std::numeric_limits<qint64>::min();
  qint64 most = std::numeric_limits<qint64>::max();

  template <class Integer>
  static constexpr IntRange of() {
    return {std::numeric_limits<Integer>::min(), std::numeric_limits<Integer>::max()};
  }
};

// The real numbers a number argument may take, refused outside with the sentence of IntRange.
struct NumberRange {
  double least;
  double most;
};

// A string with something besides white space, trimmed; with allowEmpty any string, unchanged.
QString requiredString(const Json& args, std::string_view key, bool allowEmpty = false);
// Any string, unchanged.
std::optional<QString> optionalString(const Json& args, std::string_view key);
// An integer, a real without fraction, or a string holding a decimal (or "0x" hex) integer,
// within the range.
std::optional<qint64> optionalInt(const Json& args, std::string_view key, IntRange range = {});
qint64 requiredInt(const Json& args, std::string_view key, IntRange range = {});
// true, false, or exactly the strings "true" and "false".
std::optional<bool> optionalBool(const Json& args, std::string_view key);
// As optionalBool, but a missing value is refused: "\"<key>\" is required and must be true or
// false".
bool requiredBool(const Json& args, std::string_view key);
// Any finite number, or a string holding a finite decimal number.
std::optional<double> optionalDouble(const Json& args, std::string_view key);
// As optionalDouble, but a missing value is refused: "\"<key>\" is required and must be a number".
double requiredDouble(const Json& args, std::string_view key);
// As requiredDouble, within the range; a number too large for a double is outside it too.
double requiredDouble(const Json& args, std::string_view key, NumberRange range);

// The years a date argument may fall in, as local time.
constexpr int kEarliestDateYear = 1900;
constexpr int kLatestDateYear = 2200;
// An ISO 8601 date or date-time as local time (a zone designator converted), within the years
// above.
std::optional<QDateTime> optionalDate(const Json& args, std::string_view key);
// As optionalDate, but a missing, empty or non-text value is refused: "\"<key>\" is required and
// must be an ISO 8601 date string".
QDateTime requiredDate(const Json& args, std::string_view key);

}  // namespace nolvex
