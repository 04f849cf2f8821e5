#pragma once
// Reading and writing the JSON list columns of a task: each element through its record's codec;
// an element that does not read is skipped, and text that is not a JSON list reads as empty.

#include <QList>
#include <QString>
#include <optional>

#include "core/Json.h"
#include "core/JsonRead.h"
#include "core/LenientJson.h"

namespace nolvex {

template <class T, class FromJson>
QList<T> decodeJsonList(const QString& text, FromJson&& fromJson) {
  QList<T> items;
  if (text.trimmed().isEmpty()) return items;
  const Json list = parseLenientJson(text);
  if (!list.is_array()) return items;
  for (const Json& element : list) {
    std::optional<T> item = fromJson(element);
    if (item) items.append(std::move(*item));
  }
  return items;
}

template <class T>
QString encodeJsonList(const QList<T>& items) {
  Json list = Json::array();
  for (const T& item : items) list.push_back(item.toJson());
  return dumpJson(list);
}

// The text of a JSON string member, or fallback when it is absent, null or not text.
inline QString jsonText(const Json& object, const char* key, const QString& fallback = {}) {
  const Json* member = jsonMember(object, key);
  if (!member || !member->is_string()) return fallback;
  return fromUtf8(member->get_ref<const std::string&>());
}

// The text of a JSON string member; none when it is absent, null or not text.
inline std::optional<QString> jsonOptionalText(const Json& object, const char* key) {
  const Json* member = jsonMember(object, key);
  if (!member || !member->is_string()) return std::nullopt;
  return fromUtf8(member->get_ref<const std::string&>());
}

}  // namespace nolvex
