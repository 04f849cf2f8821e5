/*
 * Reads and writes a collection's settings as compact JSON with the keys "l", "f" and "c". decode
 * is lenient: once the text is a JSON object it returns a Collection, with whatever could not be
 * read left out or empty. Empty parts are not written, so empty settings become an empty object,
 * which decodes to an empty Collection rather than to none.
 */
#include "models/collection/Collection.h"

#include <QHashFunctions>
#include <algorithm>

namespace nolvex {

namespace {

const Json& listOrEmpty(const Json& object, const char* key) {
  // Static because the function returns a reference, which must outlive the call. Otherwise the
  // result points into object, which must outlive its use.
  static const Json kEmpty = Json::array();
  const auto member = object.find(key);
  return member != object.end() && member->is_array() ? *member : kEmpty;
}

}  // namespace

std::optional<Collection> Collection::decode(const std::optional<QString>& text) {
  if (!text || text->isEmpty()) return std::nullopt;
  const Json json = parseJson(*text);
  if (json.is_discarded() || !json.is_object()) return std::nullopt;
  Collection collection;
  if (const auto lens = json.find("l"); lens != json.end() && lens->is_object()) {
    collection.lens = ViewLens::fromJson(*lens).value_or(ViewLens{});
  }
  for (const Json& entry : listOrEmpty(json, "f")) {
    if (!entry.is_string()) continue;
    const QString name = fromUtf8(entry.get_ref<const std::string&>()).trimmed();
    if (!name.isEmpty()) collection.fields.append(name);
  }
  const Json& computed = listOrEmpty(json, "c");
  // The cap counts entries looked at, not columns kept: if two of the first six are unreadable,
  // four columns result and a seventh entry is not tried.
  const auto looked = std::min<std::size_t>(computed.size(), kMaxComputed);
  for (std::size_t i = 0; i < looked; ++i) {
    if (auto column = ComputedColumn::fromJson(computed[i])) collection.computed.append(*column);
  }
  return collection;
}

Json Collection::toJson() const {
  Json json = Json::object();
  if (!lens.isEmpty()) json["l"] = lens.toJson();
  if (!fields.isEmpty()) {
    Json names = Json::array();
    for (const QString& name : fields) names.push_back(toUtf8(name));
    json["f"] = std::move(names);
  }
  if (!computed.isEmpty()) {
    Json columns = Json::array();
    for (const ComputedColumn& column : computed) columns.push_back(column.toJson());
    json["c"] = std::move(columns);
  }
  return json;
}

QString Collection::encode() const {
  return dumpJson(toJson());
}

Collection Collection::copyWith(std::optional<QStringList> newFields,
                                std::optional<QList<ComputedColumn>> newComputed) const {
  return Collection{lens, newFields ? std::move(*newFields) : fields,
                    newComputed ? std::move(*newComputed) : computed};
}

bool Collection::operator==(const Collection& other) const {
  return lens == other.lens && computed.size() == other.computed.size() && fields == other.fields;
}

// The number of computed columns also takes part in equality; leaving it out here can only cause
// extra collisions, since equal collections still hash alike.
size_t qHash(const Collection& collection, size_t seed) {
  return qHashMulti(seed, collection.lens, collection.fields);
}

}  // namespace nolvex
