#pragma once
// Fixture of the lane gutter, navigator and gap tests: a planner database to seed with lanes and
// tasks, the repository, and times on the fixed test day.

#include <QDateTime>
#include <QString>

#include "data/AppDatabase.h"
#include "state/repository/TaskRepository.h"
#include "support/AppFixture.h"

namespace nolvex::testing {

class LanesFixture : public AppFixture {
 protected:
  LanesFixture();

  AppDatabase& db();
  TaskRepository& repo();
  // Local time on the fixed test day, 2025-06-10.
  static QDateTime at(int hour, int minute);
  void addLane(const QString& id, const QString& name, int position);
  void addTask(const QString& id, const QString& lane, const QDateTime& start, const QDateTime& end,
               const std::optional<QString>& groupId = std::nullopt, bool deleted = false);
  std::optional<Track> lane(const QString& id);
  int undoSteps();
};

}  // namespace nolvex::testing
