/*
 * Turns quotes into JSON objects and back, with the list functions handing each entry to the
 * per-quote pair.
 */
#include "models/shell/Quote.h"

#include "models/task/JsonLists.h"

namespace nolvex {

Json Quote::toJson() const {
  Json json = {{"id", toUtf8(id)}, {"text", toUtf8(text)}, {"author", toUtf8(author)}};
  if (ja) json["ja"] = toUtf8(*ja);
  return json;
}

std::optional<Quote> Quote::fromJson(const Json& value) {
  if (!value.is_object()) return std::nullopt;
  const QString id = jsonText(value, "id");
  const QString text = jsonText(value, "text");
  if (id.isEmpty() || text.isEmpty()) return std::nullopt;
  // The author may be missing, but "ja" stays optional so that toJson leaves out the key again.
  return Quote{id, text, jsonText(value, "author"), jsonOptionalText(value, "ja")};
}

QList<Quote> decodeQuotes(const std::optional<QString>& text) {
  return decodeJsonList<Quote>(text.value_or(QString()), &Quote::fromJson);
}

QString encodeQuotes(const QList<Quote>& quotes) {
  return encodeJsonList(quotes);
}

}  // namespace nolvex
