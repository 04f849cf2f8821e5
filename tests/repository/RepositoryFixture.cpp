/*
 * Builds the lanes and tasks the repository tests start from and reads rows back. The helpers
 * write straight to the database, with creation set to 08:00 on the fixture's day, and return the
 * row as written. A failed write or read is recorded as an expectation, so the calling test goes
 * on and fails at its end.
 */
#include "RepositoryFixture.h"

#include "core/Ids.h"
#include "data/DatabaseProvider.h"
#include "models/task/FreshTask.h"

namespace nolvex::testing {

Track RepositoryFixture::lane(const QString& id, const QString& name, qint64 position,
                              std::optional<QString> cospaceId, bool archived) {
  Track row;
  row.id = id;
  row.name = name;
  row.position = position;
  row.createdAt = at(8);
  row.cospaceId = std::move(cospaceId);
  if (archived) row.archivedAt = at(9);
  EXPECT_TRUE(db().upsertTrack(row.toCompanion()));
  return row;
}

TaskBlock RepositoryFixture::task(const QString& trackId, const QDateTime& start,
                                  const QDateTime& end, bool unscheduled, bool deleted) {
  TaskBlock row =
      freshTask({.id = newId(), .start = start, .end = end, .trackId = trackId, .at = at(8)});
  row.title = QStringLiteral("fixture");
  row.colorValue = 0xFF000000;
  row.historyJson = QStringLiteral("[]");
  row.unscheduled = unscheduled;
  row.deleted = deleted;
  EXPECT_TRUE(db().upsertBlock(row.toCompanion()));
  return row;
}

TaskBlock RepositoryFixture::titled(const QString& title, const QDateTime& start,
                                    const std::function<void(TaskBlock&)>& change) {
  TaskBlock row = task(QStringLiteral("default"), start, start.addSecs(3600));
  row.title = title;
  // Runs after the title is set, so the change may replace it. The second write then takes the
  // place of the plain row that task() stored.
  if (change) change(row);
  EXPECT_TRUE(db().upsertBlock(row.toCompanion()));
  return row;
}

TaskBlock RepositoryFixture::stored(const QString& id) {
  auto row = db().getBlock(id);
  EXPECT_TRUE(row && row.value()) << id.toStdString();
  // A missing row gives an empty task, so the caller never dereferences nothing.
  return row && row.value() ? **row : TaskBlock{};
}

Tracks RepositoryFixture::lanes() {
  return db().getAllTracks().valueOr({});
}

}  // namespace nolvex::testing
