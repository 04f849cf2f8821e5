#pragma once
// One span of worked time on a task.

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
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
// The summed length of the segments in all the stored texts: the sum over their decoded
// segments, read without decoding the JSON when a text is in the form this app writes.
std::chrono::microseconds workedTimeOf(const QStringList& texts);

}  // namespace nolvex
