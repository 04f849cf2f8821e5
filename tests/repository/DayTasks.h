#pragma once
// Tasks on the days around the fixed today, written directly with a state, worked time and title.

#include "RepositoryFixture.h"
#include "models/task/CompletedSegment.h"

namespace nolvex::testing {

// Local 2025-06-10 moved by whole days, at hour:minute.
QDateTime dayAt(int daysFromToday, int hour, int minute = 0);

class DayTasksFixture : public RepositoryFixture {
 protected:
  // A task outside the undo history over [start, end).
  TaskBlock with(const QDateTime& start, const QDateTime& end, const QString& state,
                 const QList<CompletedSegment>& segments = {}, const QString& lane = "default",
                 const QString& title = "fixture");
  void save(const TaskBlock& row);
};

}  // namespace nolvex::testing
