#pragma once
// Readers of a tool's arguments that refuse bad input with a sentence naming the argument.

#include <QDateTime>
#include <QString>
#include <optional>
#include <string_view>

#include "core/Json.h"

namespace nolvex {

// Every reader treats a missing key and a JSON null alike, and throws RpcInvalidParams.

// A string with something besides white space, trimmed; with allowEmpty any string, unchanged.
QString requiredString(const Json& args, std::string_view key, bool allowEmpty = false);
// Any string, unchanged.
std::optional<QString> optionalString(const Json& args, std::string_view key);
// An integer, a real without fraction, or a string holding a decimal (or "0x" hex) integer;
// values outside the 64-bit range are refused.
std::optional<qint64> optionalInt(const Json& args, std::string_view key);
qint64 requiredInt(const Json& args, std::string_view key);
// true, false, or exactly the strings "true" and "false".
std::optional<bool> optionalBool(const Json& args, std::string_view key);
// As optionalBool, but a missing value is refused: "\"<key>\" is required and must be true or
// false".
bool requiredBool(const Json& args, std::string_view key);
// Any finite number, or a string holding a finite decimal number.
std::optional<double> optionalDouble(const Json& args, std::string_view key);
// As optionalDouble, but a missing value is refused: "\"<key>\" is required and must be a number".
double requiredDouble(const Json& args, std::string_view key);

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
