/*
 * Turns a task's history into JSON text and back through the shared list helpers, and finds its
 * last completion. An event without a readable time is dropped on decoding, while one with a
 * missing detail is kept with empty text.
 */
#include "models/task/HistoryEvent.h"

#include "models/task/JsonLists.h"
#include "utils/IsoDateTime.h"

namespace nolvex {

Json HistoryEvent::toJson() const {
  Json json = Json::object();
  json["timestamp"] = toUtf8(writeIsoDateTime(timestamp));
  json["type"] = toUtf8(kHistoryEventTypeNames.nameOf(type));
  json["detail"] = toUtf8(detail);
  return json;
}

std::optional<HistoryEvent> HistoryEvent::fromJson(const Json& json) {
  if (!json.is_object()) return std::nullopt;
  auto timestamp = readIsoDateTime(jsonText(json, "timestamp"));
  if (!timestamp) return std::nullopt;
  return HistoryEvent{*timestamp, kHistoryEventTypeNames.fromName(jsonText(json, "type")),
                      jsonText(json, "detail")};
}

QString encodeHistory(const QList<HistoryEvent>& events) {
  return encodeJsonList(events);
}

QList<HistoryEvent> decodeHistory(const QString& text) {
  return decodeJsonList<HistoryEvent>(text, &HistoryEvent::fromJson);
}

// Walks from the back and stops at the first completion, so the answer is the one stored last; it
// is the latest in time only while events are kept in time order.
std::optional<QDateTime> lastCompletionIn(const QList<HistoryEvent>& events) {
  for (auto event = events.crbegin(); event != events.crend(); ++event) {
    if (event->type == HistoryEventType::completed) return event->timestamp;
  }
  return std::nullopt;
}

}  // namespace nolvex
