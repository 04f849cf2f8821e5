#pragma once
// Reading typed values out of decoded JSON: a wrong type under a key is a JsonTypeError, which
// the public readers turn into a failed Result so that no caller mistakes it for empty content.

#include <QString>
#include <QStringList>
#include <optional>
#include <stdexcept>

#include "core/Json.h"
#include "core/Result.h"

namespace nolvex {

// Failed Results of the stored-JSON readers start with one of these, then a short explanation.
inline constexpr char kJsonFormatError[] = "format error";
inline constexpr char kJsonTypeError[] = "type error";

// A key holds a value of the wrong JSON type; thrown inside a reader, caught at its boundary.
class JsonTypeError : public std::runtime_error {
 public:
  explicit JsonTypeError(const std::string& message) : std::runtime_error(message) {}
};

// A nested reader's failed Result, carried out of an enclosing reader with its text unchanged.
class JsonReadFailure : public std::runtime_error {
 public:
  explicit JsonReadFailure(const QString& error) : std::runtime_error(error.toStdString()) {}
};

// The member under key, or nullptr when the key is absent or holds null.
const Json* jsonMember(const Json& object, const char* key);

// Absent or null gives nothing, a string its text; any other type throws JsonTypeError.
std::optional<QString> readText(const Json& object, const char* key);
// Absent or null gives nothing, any JSON number its value; any other type throws.
std::optional<double> readNumber(const Json& object, const char* key);
// Absent or null gives nothing, a boolean its value; any other type throws.
std::optional<bool> readBool(const Json& object, const char* key);

// A finite JSON number, or nothing for any other value (never throws).
std::optional<double> finiteNumber(const Json* value);
// A finite number truncated towards zero when the whole part lies in lo … hi, else nothing;
// range-checked before converting, so huge values never overflow.
std::optional<qint64> truncatedInRange(double value, qint64 lo, qint64 hi);
// The largest 32-bit ARGB colour value.
inline constexpr qint64 kMaxArgb = 4294967295LL;

// The text entries of a JSON array in order (other entries skipped); not an array gives none.
QStringList textEntries(const Json* value);

// Parses stored JSON text; invalid text is a failure starting with kJsonFormatError.
Result<Json> parseStoredJson(const QString& text);

// A JSON integer within 0 … kMaxArgb, taken as a 32-bit ARGB colour; anything else gives none.
std::optional<quint32> integerArgb(const Json* value);

// Runs a reader that may throw JsonTypeError or JsonReadFailure and turns either into a failed
// Result.
template <class T, class Read>
Result<T> catchJsonTypeErrors(Read&& read) {
  try {
    return Result<T>::success(read());
  } catch (const JsonTypeError& error) {
    return Result<T>::failure(QStringLiteral("%1: %2").arg(QLatin1String(kJsonTypeError),
                                                           QString::fromUtf8(error.what())));
  } catch (const JsonReadFailure& failure) {
    return Result<T>::failure(QString::fromUtf8(failure.what()));
  }
}

// Decodes stored JSON text with read: none or the empty text gives T{}, invalid JSON a format
// error and a JsonTypeError thrown by read a type error.
template <class T, class Read>
Result<T> decodeStoredJson(const std::optional<QString>& text, Read&& read) {
  if (!text || text->isEmpty()) return Result<T>::success(T{});
  auto parsed = parseStoredJson(*text);
  if (!parsed) return Result<T>::failure(parsed.error());
  return catchJsonTypeErrors<T>([&] { return read(*parsed); });
}

// Unwraps a nested reader's Result inside an enclosing reader, rethrowing its failure.
template <class T>
T valueOrThrow(Result<T> result) {
  if (!result) throw JsonReadFailure(result.error());
  return std::move(result).value();
}

}  // namespace nolvex
