/*
 * Writes task ids as a JSON list of texts and reads such a list back, accepting it whole or not at
 * all.
 */
#include "models/filter/SelectionIds.h"

#include <algorithm>

#include "core/Json.h"

namespace nolvex {

QString encodeSelectionIds(const QStringList& ids) {
  Json list = Json::array();
  for (const QString& id : ids) list.push_back(toUtf8(id));
  return dumpJson(list);
}

std::optional<QStringList> decodeSelectionIds(const QString& json) {
  const Json list = parseJson(json);
  if (list.is_discarded() || !list.is_array()) return std::nullopt;
  // Checked before the loop below, which takes each element as a string by reference. An empty
  // list passes and gives an empty id list, not none.
  if (!std::all_of(list.begin(), list.end(), [](const Json& e) { return e.is_string(); })) {
    return std::nullopt;
  }
  QStringList ids;
  for (const Json& element : list) ids.append(fromUtf8(element.get_ref<const std::string&>()));
  return ids;
}

}  // namespace nolvex
