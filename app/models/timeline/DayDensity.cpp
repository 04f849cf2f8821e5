/*
 * Groups tasks by the local date they start on, in one pass that needs no task order, then sorts
 * the days found.
 */
#include "models/timeline/DayDensity.h"

#include <QHash>
#include <algorithm>

namespace nolvex {
namespace {

constexpr double kFullDay = 6;
const QString kCompletedState = QStringLiteral("completed");

}  // namespace

double DayDensity::intensity() const {
  // Three tasks give 0.5; nine are capped at 1.
  return std::clamp(total / kFullDay, 0.0, 1.0);
}

std::vector<DayDensity> buildDayDensities(const std::vector<TaskBlock>& tasks) {
  QHash<QDate, int> indexOfDay;
  std::vector<DayDensity> days;
  for (const TaskBlock& task : tasks) {
    if (task.deleted || task.unscheduled) continue;
    const QDate date = task.start.toLocalTime().date();
    auto found = indexOfDay.constFind(date);
    if (found == indexOfDay.constEnd()) {
      found = indexOfDay.insert(date, static_cast<int>(days.size()));
      days.push_back({startOfLocalDay(date), 0, 0});
    }
    DayDensity& day = days[*found];
    ++day.total;
    if (task.state == kCompletedState) ++day.completed;
  }
  // Sorting moves the entries, so the positions held in indexOfDay are stale from here on; no
  // lookup may follow.
  std::sort(days.begin(), days.end(),
            [](const DayDensity& a, const DayDensity& b) { return a.day < b.day; });
  return days;
}

}  // namespace nolvex
