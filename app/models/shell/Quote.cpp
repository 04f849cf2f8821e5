#include "models/shell/Quote.h"

namespace nolvex {

namespace {

std::optional<QString> textAt(const Json& object, const char* key) {
  const auto found = object.find(key);
  if (found == object.end() || !found->is_string()) return std::nullopt;
  return fromUtf8(found->get<std::string>());
}

}  // namespace

Json Quote::toJson() const {
  Json json = {{"id", toUtf8(id)}, {"text", toUtf8(text)}, {"author", toUtf8(author)}};
  if (ja) json["ja"] = toUtf8(*ja);
  return json;
}

QList<Quote> decodeQuotes(const std::optional<QString>& text) {
  if (!text || text->trimmed().isEmpty()) return {};
  const Json list = parseJson(*text);
  if (!list.is_array()) return {};
  QList<Quote> quotes;
  for (const Json& entry : list) {
    if (!entry.is_object()) continue;
    const auto id = textAt(entry, "id");
    const auto words = textAt(entry, "text");
    if (!id || id->isEmpty() || !words || words->isEmpty()) continue;
    quotes.append(
        Quote{*id, *words, textAt(entry, "author").value_or(QString()), textAt(entry, "ja")});
  }
  return quotes;
}

QString encodeQuotes(const QList<Quote>& quotes) {
  Json list = Json::array();
  for (const Quote& quote : quotes) list.push_back(quote.toJson());
  return dumpJson(list);
}

}  // namespace nolvex
