#pragma once
// What the series rows of the inspector show: how a repeat series has gone, its done rate by
// weekday, and the line under a routine's name.

#include <QList>
#include <QString>
#include <array>
#include <optional>
#include <vector>

#include "models/task/TaskEnums.h"

namespace nolvex {

struct TaskBlock;

inline constexpr int kSeriesCellLimit = 30;

struct SeriesHistory {
  int done = 0;
  int missed = 0;
  int total = 0;
  // Positions, in the given start order, of the latest instances that get a cell.
  QList<int> cellPositions;
};

// None for fewer than two instances; the counts cover the whole series.
std::optional<SeriesHistory> seriesHistoryFor(const std::vector<TaskBlock>& instances);
// "12 done · 3 missed of 45".
QString seriesCountsText(const SeriesHistory& history);
// "done", "missed", "partly done", "cancelled", or "still to come".
QString seriesStateWord(BlockState state);

inline constexpr double kWeekdaySlotHeight = 34;

struct WeekdayBar {
  QString letter;
  double share = 0;
  bool best = false;
  // A share of 0 draws the flat bar.
  bool flat = true;
  double height = 0;
  QString tooltip;
};

// Seven bars, Monday first; none when no share is above 0. The best weekday is the first one
// holding the largest share.
std::optional<QList<WeekdayBar>> weekdayBarsFor(const std::array<double, 7>& shares);

// "3 tasks in this routine", "3 tasks · 1 day together", "3 tasks · 4 days together".
QString routineLineFor(int members, int streakDays);

}  // namespace nolvex
