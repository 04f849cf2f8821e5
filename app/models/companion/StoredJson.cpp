/*
 * Reads values out of JSON whose shape is not guaranteed, answering none where a value is missing
 * or of another type. The member readers all go through storedMember, which treats null like a
 * missing key. The strict ones then share strictMember, which notes a wrong type in the tally,
 * while textMember drops it silently. Types are tested before each typed get, because the JSON
 * library throws on a mismatch; truncatedNumber and storedText leave that test to their callers.
 */
#include "models/companion/StoredJson.h"

#include <cmath>
#include <limits>

namespace nolvex {

// The result points into object, so it is valid only while that object lives and is not changed.
const Json* storedMember(const Json& object, const char* key) {
  if (!object.is_object()) return nullptr;
  auto it = object.find(key);
  if (it == object.end() || it->is_null()) return nullptr;
  return &*it;
}

namespace {

// The value under key read by get when it passes isType; another type is noted in faults.
template <class IsType, class Get>
auto strictMember(const Json& object, const char* key, StoredFaults* faults, IsType isType, Get get)
    -> std::optional<decltype(get(object))> {
  const Json* value = storedMember(object, key);
  // Missing and null leave here, before the type test, so neither is ever noted as a fault.
  if (!value) return std::nullopt;
  if (isType(*value)) return get(*value);
  if (faults) faults->note(key);
  return std::nullopt;
}

bool isBool(const Json& value) {
  return value.is_boolean();
}
bool isNumber(const Json& value) {
  return value.is_number();
}
bool isText(const Json& value) {
  return value.is_string();
}

}  // namespace

std::optional<bool> strictBool(const Json& object, const char* key, StoredFaults* faults) {
  return strictMember(object, key, faults, isBool, [](const Json& v) { return v.get<bool>(); });
}

std::optional<double> strictNumber(const Json& object, const char* key, StoredFaults* faults) {
  return strictMember(object, key, faults, isNumber, [](const Json& v) { return v.get<double>(); });
}

std::optional<std::int64_t> strictInteger(const Json& object, const char* key,
                                          StoredFaults* faults) {
  return strictMember(object, key, faults, isNumber, truncatedNumber);
}

std::optional<QString> strictText(const Json& object, const char* key, StoredFaults* faults) {
  return strictMember(object, key, faults, isText, storedText);
}

std::optional<QString> textMember(const Json& object, const char* key) {
  const Json* value = storedMember(object, key);
  if (!value || !value->is_string()) return std::nullopt;
  return storedText(*value);
}

std::int64_t truncatedNumber(const Json& number) {
  using Limits = std::numeric_limits<std::int64_t>;
  // Unsigned values also pass is_number_integer, so they must be handled first. Otherwise
  // 18446744073709551615 would wrap to -1 instead of being held at the maximum.
  if (number.is_number_unsigned()) {
    const auto value = number.get<std::uint64_t>();
    return value > static_cast<std::uint64_t>(Limits::max()) ? Limits::max()
                                                             : static_cast<std::int64_t>(value);
  }
  if (number.is_number_integer()) return number.get<std::int64_t>();
  // Truncation turns -2.7 into -2. The range tests have to come before the cast, since converting
  // a double beyond the integer's range is undefined.
  const double value = std::trunc(number.get<double>());
  // 2^63 is exact as a double; anything at or beyond it saturates.
  if (value >= 9223372036854775808.0) return Limits::max();
  if (value <= -9223372036854775808.0) return Limits::min();
  return static_cast<std::int64_t>(value);
}

QString storedText(const Json& text) {
  return fromUtf8(text.get_ref<const std::string&>());
}

bool isBlankText(const Json& value) {
  return !value.is_string() || storedText(value).trimmed().isEmpty();
}

// Unwraps one level only: a text holding [1,2] gives that list, but a text holding a quoted list
// parses to another text and gives an empty list.
Json listOrListText(const Json& value) {
  if (value.is_array()) return value;
  if (value.is_string()) {
    Json parsed = parseJson(std::string_view(value.get_ref<const std::string&>()));
    if (parsed.is_array()) return parsed;
  }
  return Json::array();
}

}  // namespace nolvex
