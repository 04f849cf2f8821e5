#include "models/task/CompletedSegment.h"

#include "models/task/IsoTime.h"
#include "models/task/JsonLists.h"

namespace nolvex {

Json CompletedSegment::toJson() const {
  Json json = Json::object();
  json["start"] = toUtf8(isoTimeText(start));
  json["end"] = toUtf8(isoTimeText(end));
  return json;
}

std::optional<CompletedSegment> CompletedSegment::fromJson(const Json& json) {
  if (!json.is_object() || !json.contains("start") || !json.contains("end")) return std::nullopt;
  auto start = readIsoTime(json["start"]);
  auto end = readIsoTime(json["end"]);
  if (!start || !end) return std::nullopt;
  return CompletedSegment{*start, *end};
}

QString encodeCompletedSegments(const QList<CompletedSegment>& segments) {
  return encodeJsonList(segments);
}

QList<CompletedSegment> decodeCompletedSegments(const QString& text) {
  return decodeJsonList<CompletedSegment>(text, &CompletedSegment::fromJson);
}

}  // namespace nolvex
