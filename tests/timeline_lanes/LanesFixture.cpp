/*
 * Seeds the planner database held by the container and reads it back, with remote theme fetches
 * answered at once by an empty result. Lanes and tasks go straight into the tables, past the
 * repository. A failed write marks the test as failed but only leaves the helper, so the test body
 * runs on.
 */
#include "LanesFixture.h"

#include "data/DatabaseProvider.h"
#include "data/tables/TaskBlocks.h"
#include "data/tables/Tracks.h"
#include "state/repository/UndoManager.h"
#include "support/TaskRows.h"
#include "theme/ThemeCells.h"

namespace nolvex::testing {

LanesFixture::LanesFixture() {
  container().overrideWith(remoteThemesFetchProvider,
                           RemoteThemesFetch([](auto done) { done({}); }));
}

AppDatabase& LanesFixture::db() {
  return *container().read(databaseProvider);
}

TaskRepository& LanesFixture::repo() {
  return *container().read(taskRepositoryProvider);
}

QDateTime LanesFixture::at(int hour, int minute) {
  return QDateTime(QDate(2025, 6, 10), QTime(hour, minute));
}

void LanesFixture::addLane(const QString& id, const QString& name, int position) {
  ASSERT_TRUE(db().upsert(TracksCompanion::insert(id, name, position, clock().now())).ok());
}

void LanesFixture::addTask(const QString& id, const QString& lane, const QDateTime& start,
                           const QDateTime& end, const std::optional<QString>& groupId,
                           bool deleted) {
  TaskBlocksCompanion row = plannedTaskRow(id, lane, start, end);
  row.groupId = groupId;
  row.deleted = deleted;
  ASSERT_TRUE(db().insert(row).ok());
}

// A failed read and an unknown id both give nullopt, so a test cannot tell them apart by this
// result.
std::optional<Track> LanesFixture::lane(const QString& id) {
  const auto lanes = db().getAllTracks();
  if (!lanes.ok()) return std::nullopt;
  for (const Track& track : lanes.value()) {
    if (track.id == id) return track;
  }
  return std::nullopt;
}

int LanesFixture::undoSteps() {
  return container().read(undoManagerProvider).undoCount();
}

}  // namespace nolvex::testing
