#include "models/task/HistoryEvent.h"

#include "models/task/IsoTime.h"
#include "models/task/JsonLists.h"

namespace nolvex {

Json HistoryEvent::toJson() const {
  Json json = Json::object();
  json["timestamp"] = toUtf8(isoTimeText(timestamp));
  json["type"] = toUtf8(kHistoryEventTypeNames.nameOf(type));
  json["detail"] = toUtf8(detail);
  return json;
}

std::optional<HistoryEvent> HistoryEvent::fromJson(const Json& json) {
  if (!json.is_object() || !json.contains("timestamp")) return std::nullopt;
  auto timestamp = readIsoTime(json["timestamp"]);
  if (!timestamp) return std::nullopt;
  return HistoryEvent{*timestamp, kHistoryEventTypeNames.fromName(jsonText(json, "type")),
                      jsonText(json, "detail")};
}

QString encodeHistory(const QList<HistoryEvent>& events) { return encodeJsonList(events); }

QList<HistoryEvent> decodeHistory(const QString& text) {
  return decodeJsonList<HistoryEvent>(text, &HistoryEvent::fromJson);
}

}  // namespace nolvex
