#pragma once
// JSON as the planner writes it (keys in the order written) and the QString <-> UTF-8 bridge.

#include <QString>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace nolvex {

using Json = nlohmann::ordered_json;

inline std::string toUtf8(const QString& text) {
  return text.toStdString();
}
inline QString fromUtf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Compact text of a JSON value; invalid UTF-8 in strings is replaced, never thrown.
QString dumpJson(const Json& value);
std::string dumpJsonUtf8(const Json& value);

// The deepest nesting of arrays and objects a JSON text may have. The planner's own documents
// stay far below it (page blocks nest about 70 levels), while nlohmann's reader, copies,
// comparisons and printing recurse once per level, so a deeper text would overflow the stack.
inline constexpr int kMaxJsonDepth = 256;

// The error parseJson gives a text nested deeper than kMaxJsonDepth.
QString jsonTooDeepError();

// Parses JSON text; on failure returns a discarded value and sets *error when given. A text
// nested deeper than kMaxJsonDepth is refused by a scan before nlohmann's reader sees it.
Json parseJson(std::string_view text, QString* error = nullptr);
inline Json parseJson(const QString& text, QString* error = nullptr) {
  return parseJson(toUtf8(text), error);
}

}  // namespace nolvex
