#pragma once
// One span of worked time on a task.

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <chrono>
#include <functional>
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
// One worked segment as instants (milliseconds since the epoch) and the local date it starts on.
struct WorkedSpan {
  QDate startDay;
  qint64 startMs = 0;
  qint64 endMs = 0;
};
// Reads worked segments from their stored text, without decoding the JSON when the text is in the
// form this app writes, remembering the local offset from UTC of each day it meets.
class WorkedSpanReader {
 public:
  // Calls fn with each segment of the text that decodes, in order.
  void forEach(const QString& text, const std::function<void(const WorkedSpan&)>& fn);

 private:
  QHash<qint64, std::optional<int>> steadyOffsets_;
};

// The summed length of the segments in all the stored texts: the sum over their decoded
// segments, read without decoding the JSON when a text is in the form this app writes.
std::chrono::microseconds workedTimeOf(const QStringList& texts);

}  // namespace nolvex
