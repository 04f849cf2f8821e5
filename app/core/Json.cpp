#include "core/Json.h"

namespace nolvex {

std::string dumpJsonUtf8(const Json& value) {
  return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

QString dumpJson(const Json& value) {
  return fromUtf8(dumpJsonUtf8(value));
}

namespace {

// Whether arrays and objects open more than limit deep anywhere in the text; brackets inside
// strings do not count. One pass without recursion, whatever the text holds.
bool nestsDeeperThan(std::string_view text, int limit) {
  int depth = 0;
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (c == '\\') {
        ++i;
      } else if (c == '"') {
        inString = false;
      }
      continue;
    }
    switch (c) {
      case '"':
        inString = true;
        break;
      case '[':
      case '{':
        if (++depth > limit) return true;
        break;
      case ']':
      case '}':
        if (depth > 0) --depth;
        break;
      default:
        break;
    }
  }
  return false;
}

}  // namespace

QString jsonTooDeepError() {
  return QStringLiteral("the JSON nests deeper than %1 levels").arg(kMaxJsonDepth);
}

Json parseJson(std::string_view text, QString* error) {
  if (nestsDeeperThan(text, kMaxJsonDepth)) {
    if (error) *error = jsonTooDeepError();
    return Json(Json::value_t::discarded);
  }
  try {
    return Json::parse(text.begin(), text.end());
  } catch (const Json::exception& e) {
    if (error) *error = QString::fromUtf8(e.what());
    return Json(Json::value_t::discarded);
  }
}

}  // namespace nolvex
