#pragma once
// Reading a text member out of a web API answer: anything that is not a JSON string is none.

#include <QString>
#include <optional>

#include "core/Json.h"

namespace nolvex {

inline std::optional<QString> apiJsonText(const Json& object, const char* key) {
  if (!object.is_object()) return std::nullopt;
  const auto member = object.find(key);
  if (member == object.end() || !member->is_string()) return std::nullopt;
  return fromUtf8(member->get_ref<const std::string&>());
}

}  // namespace nolvex
