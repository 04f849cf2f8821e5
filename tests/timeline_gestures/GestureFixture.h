#pragma once
// Fixture of the gesture tests: lanes and tasks in a fresh database, a viewport of 1000 px from
// 06:00 at 70 px per hour (snap unit one hour), and the gesture controllers over a scene laid
// out the way the canvas lays it out.

#include <QDateTime>
#include <vector>

#include "data/AppDatabase.h"
#include "state/repository/TaskRepository.h"
#include "state/timeline/TimelineViewportNotifier.h"
#include "support/AppFixture.h"
#include "widgets/timeline/gestures/TimelineGestures.h"

namespace nolvex::testing {

class GestureFixture : public AppFixture {
 protected:
  static constexpr double kPixelsPerHour = 70;

  GestureFixture();

  AppDatabase& db();
  TaskRepository& repo();
  TimelineViewportNotifier& viewport();
  std::optional<QString> undoLabel();

  // Local 2025-06-10 at that clock time.
  static QDateTime at(int hour, int minute = 0, int second = 0);
  void addLane(const QString& id, int position);
  // A task written directly, outside the undo history.
  QString addTask(const QString& id, const QString& lane, const QDateTime& start,
                  const QDateTime& end);
  TaskBlock stored(const QString& id);
  // The tasks not in the trash.
  std::vector<TaskBlock> liveTasks();

  // The tasks and lanes as stored now, laid out at the viewport as it is now.
  const GestureScene& scene();
  // Lane-area x of a time; y in the middle of the lane band at that index.
  double xAt(const QDateTime& time);
  double laneY(int index);

  TimelineGestures gestures{container(), [] {}};

 private:
  std::vector<TaskBlock> blocks_;
  std::vector<Track> tracks_;
  CanvasLayout layout_{};
  GestureScene scene_;
};

}  // namespace nolvex::testing
