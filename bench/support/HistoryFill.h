#pragma once
// A planner of many years' use for the benchmarks of big planners: days of tasks behind the fixed
// "now", nearly all finished with worked time and history, a few hundred still ahead, and beside
// them pins, daily notes and moodboard cards.

#include <QDateTime>

#include "core/Result.h"

namespace nolvex {
class AppDatabase;
class TaskRepository;
}  // namespace nolvex

namespace nolvex::bench {

// Tasks a day, from 07:00 every 40 minutes, half an hour each.
inline constexpr int kHistoryTasksPerDay = 24;

// Writes `count` tasks in one transaction: `ahead` of them (upcoming, with only their creation in
// the history) on the days from now on, the rest on the days before, finished: seven in eight
// completed over their planned time, the rest missed or cancelled. One in ten belongs to a
// series, one in fifty holds a file, one in four has notes; one title word in a thousand is
// "dentist", one in fifty "invoice". The last `leftOpen` tasks before now stay upcoming, as after
// days with the planner closed.
Status fillHistory(AppDatabase& db, const QDateTime& now, int count, int ahead = 300,
                   int leftOpen = 0);

// 200 pins, a daily note for each of the last 365 days and 2,000 moodboard cards, through the
// repository as the user makes them; "garden" is in every pin, "quarterly" in every note.
Status fillNotes(TaskRepository& repository, const QDateTime& now);

}  // namespace nolvex::bench
