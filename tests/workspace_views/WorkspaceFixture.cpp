/*
 * Prepares the planner the view tests run on: the constructor replaces the theme fetch with one
 * that answers at once and writes the lane, and the helpers then put tasks on that lane. taskValue
 * fills in a plain row, addTask lets the caller change it before saving, and addSealedTask is
 * addTask with a change of its own.
 */
#include "WorkspaceFixture.h"

#include "core/Ids.h"
#include "data/tables/Tracks.h"
#include "models/task/FreshTask.h"
#include "models/task/HistoryEvent.h"
#include "theme/ThemeCells.h"

namespace nolvex::testing {

namespace {

const QString kLane = QStringLiteral("lane-1");

}  // namespace

WorkspaceFixture::WorkspaceFixture() {
  // No theme catalogue from the network.
  container().overrideWith(remoteThemesFetchProvider,
                           RemoteThemesFetch([](auto done) { done({}); }));
  Track lane;
  lane.id = kLane;
  lane.name = QStringLiteral("Main");
  lane.position = 0;
  lane.createdAt = defaultTestNow();
  EXPECT_TRUE(db().upsertTrack(lane.toCompanion()));
}

TaskBlock taskValue(const QString& title, const QDateTime& start) {
  TaskBlock row = freshTask({.id = newId(),
                             .start = start,
                             .end = start.addSecs(3600),
                             .trackId = kLane,
                             .at = defaultTestNow()});
  row.title = title;
  row.colorValue = 0xFF4C8BF5;
  row.historyJson = QStringLiteral("[]");
  return row;
}

TaskBlock WorkspaceFixture::addTask(const QString& title, const QDateTime& start,
                                    const Tweak& tweak) {
  TaskBlock row = taskValue(title, start);
  // The change comes before the write, so the stored and the returned task agree. An empty
  // function would throw if called.
  if (tweak) tweak(row);
  EXPECT_TRUE(db().upsertBlock(row.toCompanion()));
  return row;
}

TaskBlock WorkspaceFixture::addSealedTask(const QString& title, const QDateTime& start) {
  return addTask(title, start, [](TaskBlock& row) {
    row.state = QStringLiteral("completed");
    // The completion is dated at the task's end, an hour after its start.
    row.historyJson =
        encodeHistory({HistoryEvent{row.end, HistoryEventType::completed, QString()}});
    row.sealCodeHash = QStringLiteral("digest");
    row.sealDelayMinutes = 0;
  });
}

}  // namespace nolvex::testing
