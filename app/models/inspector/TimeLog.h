#pragma once
// The texts of a task's time log as the inspector shows them: the total, the summary line, the
// rows of the newest spans, the header button's tooltip and the log dialog's rule.

#include <QList>
#include <QString>
#include <chrono>

#include "models/task/CompletedSegment.h"

namespace nolvex {

// The rows listed under the summary; older spans still count in the total.
inline constexpr int kTimeLogListedRows = 6;

// The sum of end minus start over every span.
std::chrono::milliseconds timeLogTotal(const QList<CompletedSegment>& spans);
// "1h 30m logged · 3 segments", "… · 1 segment"; empty without spans.
QString timeLogSummary(const QList<CompletedSegment>& spans);
// The newest spans first, at most kTimeLogListedRows of them.
QList<CompletedSegment> timeLogListed(const QList<CompletedSegment>& spans);

struct TimeLogRowText {
  // "Mar 4, 09:00 → 10:30": the end never carries a date.
  QString times;
  // "1h 30m".
  QString length;
};
TimeLogRowText timeLogRowText(const CompletedSegment& span);

// "1h 30m logged · add another span", or "Log time worked" while nothing is logged.
QString timeLogButtonTooltip(const QList<CompletedSegment>& spans);
// The log dialog's warning: "End has to be after start" while the end is not after the start,
// else empty (and "Log" may be pressed).
QString timeLogRangeWarning(const QDateTime& start, const QDateTime& end);

}  // namespace nolvex
