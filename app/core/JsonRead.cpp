/*
 * Turns parsed JSON into typed values under two policies. The readers given a key look the member
 * up through jsonMember and throw on a wrong type, while those given a value pointer answer with
 * nothing, or an empty list, instead. That pointer may be null, so a jsonMember result can be
 * passed straight in.
 */
#include "core/JsonRead.h"

#include <cmath>

namespace nolvex {

namespace {

[[noreturn]] void wrongType(const char* key, const char* wanted) {
  throw JsonTypeError(std::string("\"") + key + "\" must be " + wanted);
}

}  // namespace

// A value that is not an object also gives nullptr, so reading a key from an array looks like a
// missing key and does not throw.
const Json* jsonMember(const Json& object, const char* key) {
  if (!object.is_object()) return nullptr;
  const auto found = object.find(key);
  if (found == object.end() || found->is_null()) return nullptr;
  return &*found;
}

std::optional<QString> readText(const Json& object, const char* key) {
  const Json* value = jsonMember(object, key);
  if (!value) return std::nullopt;
  if (!value->is_string()) wrongType(key, "a text");
  return fromUtf8(value->get_ref<const std::string&>());
}

std::optional<double> readNumber(const Json& object, const char* key) {
  const Json* value = jsonMember(object, key);
  if (!value) return std::nullopt;
  if (!value->is_number()) wrongType(key, "a number");
  return value->get<double>();
}

std::optional<bool> readBool(const Json& object, const char* key) {
  const Json* value = jsonMember(object, key);
  if (!value) return std::nullopt;
  if (!value->is_boolean()) wrongType(key, "a boolean");
  return value->get<bool>();
}

std::optional<double> finiteNumber(const Json* value) {
  if (!value || !value->is_number()) return std::nullopt;
  const double number = value->get<double>();
  if (!std::isfinite(number)) return std::nullopt;
  return number;
}

std::optional<qint64> truncatedInRange(double value, qint64 lo, qint64 hi) {
  if (!std::isfinite(value)) return std::nullopt;
  // Truncating comes before the range check, so 5.9 with hi 5 passes as 5, and -0.5 with lo 0
  // passes as 0.
  const double whole = std::trunc(value);
  // 2^63 and beyond do not fit a qint64 at all, whatever hi says.
  if (whole >= 0x1p63 || whole < -0x1p63) return std::nullopt;
  if (whole < static_cast<double>(lo) || whole > static_cast<double>(hi)) return std::nullopt;
  return static_cast<qint64>(whole);
}

std::optional<quint32> integerArgb(const Json* value) {
  if (!value || !value->is_number_integer()) return std::nullopt;
  // Compared as unsigned, so a value past the signed 64-bit range is refused without first being
  // converted to a signed one.
  if (value->is_number_unsigned()) {
    const auto number = value->get<std::uint64_t>();
    if (number > static_cast<std::uint64_t>(kMaxArgb)) return std::nullopt;
    return static_cast<quint32>(number);
  }
  // Signed storage holds parsed negatives such as -1, but also non-negative values set from a
  // signed integer in code, so both bounds are checked.
  const auto number = value->get<std::int64_t>();
  if (number < 0 || number > kMaxArgb) return std::nullopt;
  return static_cast<quint32>(number);
}

QStringList textEntries(const Json* value) {
  QStringList texts;
  if (!value || !value->is_array()) return texts;
  for (const Json& entry : *value) {
    if (entry.is_string()) texts.append(fromUtf8(entry.get_ref<const std::string&>()));
  }
  return texts;
}

Result<Json> parseStoredJson(const QString& text) {
  QString error;
  Json parsed = parseJson(text, &error);
  if (parsed.is_discarded()) {
    return Result<Json>::failure(
        QStringLiteral("%1: %2").arg(QLatin1String(kJsonFormatError), error));
  }
  return Result<Json>::success(std::move(parsed));
}

}  // namespace nolvex
