#pragma once
// A planner with one lane and a way to write tasks straight into it, for the month and table
// views; the container's timeline clock runs off the fixed test clock.

#include <functional>

#include "data/DatabaseProvider.h"
#include "data/tables/TaskBlocks.h"
#include "support/AppFixture.h"

namespace nolvex::testing {

class WorkspaceFixture : public AppFixture {
 protected:
  using Tweak = std::function<void(TaskBlock&)>;

  WorkspaceFixture();

  AppDatabase& db() { return *container().read(databaseProvider); }

  // An hour-long upcoming task starting at the local time, written outside the undo history.
  TaskBlock addTask(const QString& title, const QDateTime& start, const Tweak& tweak = {});
  // A completed task sealed with no delay, so sealed from its completion on.
  TaskBlock addSealedTask(const QString& title, const QDateTime& start);
};

// An hour-long upcoming task value on the fixture's lane (nothing written).
TaskBlock taskValue(const QString& title, const QDateTime& start);

}  // namespace nolvex::testing
