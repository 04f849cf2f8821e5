#pragma once
// Readers of stored companion JSON that never throw, and the tally of values that had to be
// dropped.

#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

#include "core/EnumNames.h"
#include "core/Json.h"

namespace nolvex {

// Stored values that a read could not keep because of their JSON type. Writing the record back
// would lose them, so whoever stores the text again should first keep the original aside.
class StoredFaults {
 public:
  void note(const char* key) { keys_.append(QString::fromLatin1(key)); }
  bool any() const { return !keys_.isEmpty(); }
  const QStringList& keys() const { return keys_; }

 private:
  QStringList keys_;
};

// The value under key when object is an object holding it and it is not null; else null.
const Json* storedMember(const Json& object, const char* key);

// A present value of another type than asked is noted in faults and reads as none.
std::optional<bool> strictBool(const Json& object, const char* key, StoredFaults* faults);
std::optional<double> strictNumber(const Json& object, const char* key, StoredFaults* faults);
std::optional<std::int64_t> strictInteger(const Json& object, const char* key,
                                          StoredFaults* faults);
std::optional<QString> strictText(const Json& object, const char* key, StoredFaults* faults);

// The text under key when it is a text; anything else is none.
std::optional<QString> textMember(const Json& object, const char* key);

// A JSON number truncated toward zero, held within the range of a 64-bit integer.
std::int64_t truncatedNumber(const Json& number);

// The text of a JSON string value (which must be a string).
QString storedText(const Json& text);
bool isBlankText(const Json& value);

// A JSON list, or the list that a text holds; anything else is an empty list.
Json listOrListText(const Json& value);

// The JSON list of the items' toJson, in order.
template <class List>
Json encodeList(const List& items) {
  Json list = Json::array();
  for (const auto& item : items) list.push_back(item.toJson());
  return list;
}

// The items that read(element) answers for the elements of a JSON list, in order.
template <class T, class Read>
QList<T> decodeList(const Json& list, Read read) {
  QList<T> items;
  if (!list.is_array()) return items;
  for (const Json& element : list) {
    if (std::optional<T> item = read(element)) items.append(std::move(*item));
  }
  return items;
}

// The value a JSON text names exactly; none for any other value.
template <class E, std::size_t N>
std::optional<E> enumNamed(const Json& value, const EnumNames<E, N>& names) {
  if (!value.is_string()) return std::nullopt;
  const QString text = storedText(value);
  if (!names.has(text)) return std::nullopt;
  return names.fromName(text);
}

template <class E, std::size_t N>
Json enumJson(E value, const EnumNames<E, N>& names) {
  return toUtf8(names.nameOf(value));
}

}  // namespace nolvex
