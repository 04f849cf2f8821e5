#include "core/Json.h"

namespace nolvex {

std::string dumpJsonUtf8(const Json& value) {
  return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

QString dumpJson(const Json& value) {
  return fromUtf8(dumpJsonUtf8(value));
}

Json parseJson(std::string_view text, QString* error) {
  try {
    return Json::parse(text.begin(), text.end());
  } catch (const Json::exception& e) {
    if (error) *error = QString::fromUtf8(e.what());
    return Json(Json::value_t::discarded);
  }
}

}  // namespace nolvex
