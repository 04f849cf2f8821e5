#include "models/task/CompletedSegment.h"

#include "models/task/JsonLists.h"
#include "utils/IsoDateTime.h"

namespace nolvex {

Json CompletedSegment::toJson() const {
  Json json = Json::object();
  json["start"] = toUtf8(writeIsoDateTime(start));
  json["end"] = toUtf8(writeIsoDateTime(end));
  return json;
}

std::optional<CompletedSegment> CompletedSegment::fromJson(const Json& json) {
  if (!json.is_object()) return std::nullopt;
  auto start = readIsoDateTime(jsonText(json, "start"));
  auto end = readIsoDateTime(jsonText(json, "end"));
  if (!start || !end) return std::nullopt;
  return CompletedSegment{*start, *end};
}

QString encodeCompletedSegments(const QList<CompletedSegment>& segments) {
  return encodeJsonList(segments);
}

QList<CompletedSegment> decodeCompletedSegments(const QString& text) {
  return decodeJsonList<CompletedSegment>(text, &CompletedSegment::fromJson);
}

std::chrono::microseconds workedTimeOf(const QString& text) {
  std::chrono::microseconds total{0};
  for (const CompletedSegment& segment : decodeCompletedSegments(text)) {
    total += std::chrono::milliseconds(segment.start.msecsTo(segment.end));
  }
  return total;
}

}  // namespace nolvex
