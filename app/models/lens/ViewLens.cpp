/*
 * Converts a lens to JSON text and back, words it for the user and hashes it. decode parses the
 * text and leaves the checking to fromJson, so both ways of reading follow the same rules. The key
 * letters in toJson and fromJson have to stay the same, or stored lenses lose parts. An empty lens
 * is neither written nor returned.
 */
#include "models/lens/ViewLens.h"

#include <QHashFunctions>
#include <QStringList>

#include "core/JsonRead.h"

namespace nolvex {

namespace {

QString viewWord(const QString& view) {
  if (view == u"timeline") return QStringLiteral("Timeline");
  if (view == u"board") return QStringLiteral("Board");
  if (view == u"table") return QStringLiteral("Table");
  if (view == u"month") return QStringLiteral("Month");
  // An unknown view name is shown as stored.
  return view;
}

QString groupingWords(const QString& grouping) {
  if (grouping == u"state") return QStringLiteral("by status");
  return QStringLiteral("by ") + grouping;
}

}  // namespace

Json ViewLens::toJson() const {
  Json json = Json::object();
  if (view) json["v"] = toUtf8(*view);
  if (grouping) json["g"] = toUtf8(*grouping);
  if (sort) json["s"] = toUtf8(*sort);
  // A stored false is written too, so it stays distinct from an unset direction.
  if (descending) json["d"] = *descending;
  return json;
}

std::optional<QString> ViewLens::encode() const {
  if (isEmpty()) return std::nullopt;
  return dumpJson(toJson());
}

std::optional<ViewLens> ViewLens::decode(const std::optional<QString>& text) {
  if (!text || text->isEmpty()) return std::nullopt;
  const Json json = parseJson(*text);
  if (json.is_discarded()) return std::nullopt;
  return fromJson(json);
}

std::optional<ViewLens> ViewLens::fromJson(const Json& json) {
  if (!json.is_object()) return std::nullopt;
  // This system never writes a part of another type; such a lens reads like any malformed one.
  const auto lens = catchJsonTypeErrors<ViewLens>([&] {
    return ViewLens{readText(json, "v"), readText(json, "g"), readText(json, "s"),
                    readBool(json, "d")};
  });
  // {"x":1} is a valid object but sets no part, so it ends here as well.
  if (!lens || lens->isEmpty()) return std::nullopt;
  return lens.value();
}

QString ViewLens::describe() const {
  QStringList parts;
  if (view) parts.append(viewWord(*view));
  if (grouping) parts.append(groupingWords(*grouping));
  if (sort) {
    // The direction is worded only along with a sort; a lens holding nothing but descending gives
    // an empty line.
    parts.append(QStringLiteral("by ") + *sort +
                 (descending.value_or(false) ? QStringLiteral(", descending") : QString()));
  }
  return parts.join(QStringLiteral(", "));
}

size_t qHash(const ViewLens& lens, size_t seed) {
  // Unset, false and true become 0, 1 and 2. The has_value flags likewise separate an unset part
  // from an empty string, as operator== does.
  const int descending = lens.descending ? (*lens.descending ? 2 : 1) : 0;
  return qHashMulti(seed, lens.view.value_or(QString()), lens.view.has_value(),
                    lens.grouping.value_or(QString()), lens.grouping.has_value(),
                    lens.sort.value_or(QString()), lens.sort.has_value(), descending);
}

}  // namespace nolvex
