/*
 * Builds the pill texts from a clock with seconds, adding a tenth or a progress percentage where
 * it applies.
 */
#include "widgets/timeline/PlayheadLabels.h"

#include <algorithm>
#include <cmath>

#include "utils/format/DateTimeFormat.h"

namespace nolvex {

QString precisePlayheadLabel(const QDateTime& now, double pixelsPerSecond) {
  QString label = formatClock(now, true);
  // Integer division cuts rather than rounds, so 987 ms shows .9 and never .10.
  if (pixelsPerSecond > 2) label += QLatin1Char('.') + QString::number(now.time().msec() / 100);
  return label;
}

QString openPlayheadLabel(const QDateTime& now, const TaskBlock* running) {
  QString label = formatClock(now, true);
  if (!running) return label;
  const qint64 length = running->start.secsTo(running->end);
  if (length <= 0) return label;
  const qint64 elapsed = running->start.msecsTo(now) / 1000;
  // 1350 s into 3600 s is 37.5, shown as 38%; a time before the start gives 0.
  const double percent = std::clamp(static_cast<double>(elapsed) / length * 100, 0.0, 100.0);
  return label + QStringLiteral(" · %1%").arg(std::lround(percent));
}

}  // namespace nolvex
