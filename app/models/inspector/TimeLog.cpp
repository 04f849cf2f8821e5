/*
 * Adds up, orders and words a task's completed segments. The summary and the button tooltip both
 * start from timeLogTotal, which measures a span with the same helper as the rows do.
 * timeLogListed picks the spans to show, and timeLogRowText words one of them.
 */
#include "models/inspector/TimeLog.h"

#include <algorithm>

#include "utils/format/DateTimeFormat.h"
#include "utils/format/DurationFormat.h"

namespace nolvex {

namespace {

// The length is signed: an end before the start gives a negative value.
std::chrono::milliseconds timeLogSpanLength(const CompletedSegment& span) {
  return std::chrono::milliseconds(span.start.msecsTo(span.end));
}

}  // namespace

std::chrono::milliseconds timeLogTotal(const QList<CompletedSegment>& spans) {
  std::chrono::milliseconds total{0};
  for (const CompletedSegment& span : spans) total += timeLogSpanLength(span);
  return total;
}

QString timeLogSummary(const QList<CompletedSegment>& spans) {
  if (spans.isEmpty()) return {};
  return formatDuration(timeLogTotal(spans)) + QStringLiteral(" logged · ") +
         QString::number(spans.size()) + QStringLiteral(" segment") +
         (spans.size() == 1 ? QString() : QStringLiteral("s"));
}

QList<CompletedSegment> timeLogListed(const QList<CompletedSegment>& spans) {
  QList<CompletedSegment> sorted = spans;
  // Spans with the same start keep their given order; sorting the copy leaves the caller's list as
  // it was.
  std::stable_sort(
      sorted.begin(), sorted.end(),
      [](const CompletedSegment& a, const CompletedSegment& b) { return a.start > b.start; });
  // The size check matters because resize would pad a shorter list with default segments.
  if (sorted.size() > kTimeLogListedRows) sorted.resize(kTimeLogListedRows);
  return sorted;
}

TimeLogRowText timeLogRowText(const CompletedSegment& span) {
  const QDateTime start = span.start.toLocalTime();
  const QDateTime end = span.end.toLocalTime();
  return {formatDate(start) + QStringLiteral(", ") + formatClock(start) + QStringLiteral(" → ") +
              formatClock(end),
          formatDuration(timeLogSpanLength(span))};
}

QString timeLogButtonTooltip(const QList<CompletedSegment>& spans) {
  const std::chrono::milliseconds total = timeLogTotal(spans);
  // The test is on the total, so spans of zero length still give the plain text.
  if (total <= std::chrono::milliseconds{0}) return QStringLiteral("Log time worked");
  return formatDuration(total) + QStringLiteral(" logged · add another span");
}

QString timeLogRangeWarning(const QDateTime& start, const QDateTime& end) {
  return end > start ? QString() : QStringLiteral("End has to be after start");
}

}  // namespace nolvex
