#pragma once
// One span of worked time on a task.

#include <QDateTime>
#include <QList>
#include <QString>
#include <chrono>
#include <optional>

#include "core/Json.h"

namespace nolvex {

struct CompletedSegment {
  QDateTime start;
  QDateTime end;

  // {"start","end"}, both ISO 8601 text.
  Json toJson() const;
  // Absent unless the object holds both times as readable text.
  static std::optional<CompletedSegment> fromJson(const Json& json);

  bool operator==(const CompletedSegment&) const = default;
};

QString encodeCompletedSegments(const QList<CompletedSegment>& segments);
QList<CompletedSegment> decodeCompletedSegments(const QString& text);
// The summed length of the segments in the stored text, as the sum over its decoded segments.
std::chrono::microseconds workedTimeOf(const QString& text);

}  // namespace nolvex
