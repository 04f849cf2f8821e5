/*
 * Gives gesture tests two lanes, a fixed time scale and a scene to press on, all read from the one
 * app container that the gesture controllers also use. Tests write tasks through addTask, call
 * scene() to have the stored rows laid out, pass the result to a controller, and read the outcome
 * back with stored, liveTasks or undoLabel. A scene is a snapshot, so it has to be asked for again
 * after a task, lane or viewport change.
 */
#include "GestureFixture.h"

#include <algorithm>

#include "data/DatabaseProvider.h"
#include "data/tables/TaskBlocks.h"
#include "data/tables/Tracks.h"
#include "state/repository/UndoManager.h"
#include "support/TaskRows.h"
#include "theme/UiMetrics.h"

namespace nolvex::testing {

GestureFixture::GestureFixture() {
  addLane("default", 0);
  addLane("lane-2", 1);
  viewport().setViewportWidth(1000);
  const Instant start = instantFrom(at(6));
  // The range is derived from the width set above: 1000 px at 70 px per hour is about 14.29 hours,
  // so the view runs from 06:00 to about 20:17.
  viewport().setVisibleRange(start, start + roundedMicros(1000 / kPixelsPerHour * 3600 * 1e6));
}

AppDatabase& GestureFixture::db() {
  return *container().read(databaseProvider);
}

TaskRepository& GestureFixture::repo() {
  return *container().read(taskRepositoryProvider);
}

TimelineViewportNotifier& GestureFixture::viewport() {
  return container().read(timelineViewportProvider);
}

std::optional<QString> GestureFixture::undoLabel() {
  return container().read(undoManagerProvider).state().undoLabel;
}

QDateTime GestureFixture::at(int hour, int minute, int second) {
  return QDateTime(QDate(2025, 6, 10), QTime(hour, minute, second));
}

void GestureFixture::addLane(const QString& id, int position) {
  // ASSERT returns from addLane alone, so after a failure the constructor carries on. The upsert
  // lets a lane whose id already exists be overwritten instead of refused.
  ASSERT_TRUE(db().upsert(TracksCompanion::insert(id, id, position, clock().now())).ok());
}

QString GestureFixture::addTask(const QString& id, const QString& lane, const QDateTime& start,
                                const QDateTime& end) {
  TaskBlocksCompanion row = plannedTaskRow(id, lane, start, end);
  // ASSERT needs a void function, so this one records the failure and still returns the id.
  EXPECT_TRUE(db().insert(row).ok());
  return id;
}

// Searches trashed tasks as well, unlike liveTasks. An unknown id fails the test and yields a
// default TaskBlock, so the caller's later checks still run.
TaskBlock GestureFixture::stored(const QString& id) {
  const auto all = db().getAllBlocks();
  for (const TaskBlock& task : all.value()) {
    if (task.id == id) return task;
  }
  ADD_FAILURE() << "no task " << id.toStdString();
  return {};
}

std::vector<TaskBlock> GestureFixture::liveTasks() {
  std::vector<TaskBlock> live;
  // The copy outlives the temporary result, which would otherwise be gone while the loop runs.
  const TaskBlocks all = db().getAllBlocks().value();
  for (const TaskBlock& task : all) {
    if (!task.deleted) live.push_back(task);
  }
  return live;
}

// Refills the members and returns a reference to the same scene_, so a scene from an earlier call
// changes with the next one. The scene points into blocks_ and layout_, which is why they are
// members and not locals.
const GestureScene& GestureFixture::scene() {
  blocks_ = liveTasks();
  std::sort(blocks_.begin(), blocks_.end(),
            [](const TaskBlock& a, const TaskBlock& b) { return a.start < b.start; });
  tracks_ = db().getAllTracks().value();
  std::sort(tracks_.begin(), tracks_.end(),
            [](const Track& a, const Track& b) { return a.position < b.position; });
  CanvasLayoutInput input;
  input.size = QSizeF(1022, 400);
  input.metrics = UiMetrics::desktop().timeline();
  input.viewport = viewport().state();
  input.tracks = &tracks_;
  input.tasks = &blocks_;
  input.now = instantFrom(clock().now());
  layout_ = layoutCanvas(input);
  scene_ = GestureScene();
  scene_.blocks = &blocks_;
  scene_.layout = &layout_;
  scene_.now = instantFrom(clock().now());
  return scene_;
}

// Counted from the left edge of the lane area, without the gutter: 12:00 is 6 hours after the
// start, so 420 in the initial view.
double GestureFixture::xAt(const QDateTime& time) {
  return viewport().state().xFor(instantFrom(time));
}

double GestureFixture::laneY(int index) {
  return UiMetrics::desktop().laneHeight * (index + 0.5);
}

}  // namespace nolvex::testing
