/*
 * Rewrites existing task rows with plain SQL during an upgrade. The page step collects the ids of
 * tasks without a page, then writes each a freshly built one. The lane step loads lanes and live
 * tasks into memory and replays the tasks in start order, noting each placement in the lane's
 * taken intervals so that later tasks see it. Both stop at the first failure and open no
 * transaction of their own.
 */
#include "data/UpgradeDataSteps.h"

#include <QStringList>
#include <utility>
#include <vector>

#include "core/Clock.h"
#include "core/Json.h"
#include "data/AppDatabase.h"
#include "data/tables/Tracks.h"

namespace nolvex {

namespace {

struct PlacedLane {
  QString id;
  // Whole seconds [start, end) of the tasks placed on it so far.
  std::vector<std::pair<qint64, qint64>> taken;

  // Intervals that only touch do not clash.
  bool isFreeFor(qint64 start, qint64 end) const {
    // With [100, 200) taken, [200, 300) is free because 200 < 200 fails, while [150, 160) clashes.
    // A zero-length task at 100 is free too, since 100 < 100 fails.
    for (const auto& [s, e] : taken) {
      if (s < end && start < e) return false;
    }
    return true;
  }
};

struct PlacedTask {
  QString id;
  qint64 start;
  qint64 end;
  QString trackId;
};

// Position order matters: placeTask treats a higher index as a later lane.
Result<std::vector<PlacedLane>> readLanes(AppDatabase& db) {
  std::vector<PlacedLane> lanes;
  const Status read =
      db.forEachRow(QStringLiteral("SELECT \"id\" FROM \"tracks\" ORDER BY \"position\""), {},
                    [&](const SqlStatement& row) {
                      lanes.push_back({row.text(0), {}});
                      return Status::success();
                    });
  if (!read) return Result<std::vector<PlacedLane>>::failure(read.error());
  return Result<std::vector<PlacedLane>>::success(std::move(lanes));
}

Result<std::vector<PlacedTask>> readLiveTasks(AppDatabase& db) {
  std::vector<PlacedTask> tasks;
  const Status read = db.forEachRow(
      QStringLiteral("SELECT \"id\", \"start\", \"end\", \"track_id\" FROM \"task_blocks\" "
                     "WHERE \"deleted\" = 0 ORDER BY \"start\""),
      {}, [&](const SqlStatement& row) {
        tasks.push_back({row.text(0), row.integer(1), row.integer(2), row.text(3)});
        return Status::success();
      });
  if (!read) return Result<std::vector<PlacedTask>>::failure(read.error());
  return Result<std::vector<PlacedTask>>::success(std::move(tasks));
}

Status appendLane(AppDatabase& db, std::vector<PlacedLane>& lanes,
                  const std::function<QString()>& newLaneId) {
  // The count gives both position and title: with two lanes stored, the new one is "Lane 3" at
  // position 2.
  const auto count = static_cast<qint64>(lanes.size());
  const QDateTime now = db.clock().now();
  TracksCompanion lane =
      TracksCompanion::insert(newLaneId(), QStringLiteral("Lane %1").arg(count + 1), count, now);
  lane.updatedAt = now;
  if (Status inserted = db.insert(lane); !inserted) return inserted;
  // Added only once the row is stored, so a failed insert leaves the list as it was. The empty
  // interval list is filled by the caller.
  lanes.push_back({lane.id.value(), {}});
  return Status::success();
}

// The index of the lane the task ends up on, appending one when none from its own lane on is free.
Result<size_t> placeTask(AppDatabase& db, std::vector<PlacedLane>& lanes, const PlacedTask& task,
                         const std::function<QString()>& newLaneId) {
  size_t own = 0;
  for (size_t i = 0; i < lanes.size(); ++i) {
    if (lanes[i].id == task.trackId) {
      own = i;
      break;
    }
  }
  // Lanes before the task's own are not tried, even when they are free.
  for (size_t i = own; i < lanes.size(); ++i) {
    if (lanes[i].isFreeFor(task.start, task.end)) return Result<size_t>::success(i);
  }
  if (Status appended = appendLane(db, lanes, newLaneId); !appended) {
    return Result<size_t>::failure(appended.error());
  }
  return Result<size_t>::success(lanes.size() - 1);
}

// The default page as tasks got it when pages arrived: a title, a group holding the notes and
// the checklist, the drawing and the board. Kept here as it was then, so later changes of the
// default page never change what this old step writes.
QString firstDefaultPage(const std::function<QString()>& newBlockId) {
  // Each call draws one id, so a page uses six, the group and its two children included.
  const auto block = [&](const char* kind) {
    return Json{{"id", toUtf8(newBlockId())}, {"k", kind}};
  };
  Json title = block("pageTitle");
  Json frame = block("frame");
  Json notes = block("pageNotes");
  Json checklist = block("pageChecklist");
  frame["ch"] = Json::array({std::move(notes), std::move(checklist)});
  Json canvas = block("pageCanvas");
  Json board = block("pageBoard");
  return dumpJson(
      Json::array({std::move(title), std::move(frame), std::move(canvas), std::move(board)}));
}

}  // namespace

Result<int> backfillDefaultPageBlocks(AppDatabase& db, const std::function<QString()>& newBlockId) {
  // The ids are gathered first so that no update changes the column the select is still filtering
  // on.
  QStringList ids;
  const Status read = db.forEachRow(
      QStringLiteral("SELECT \"id\" FROM \"task_blocks\" WHERE \"page_blocks_json\" IS NULL"), {},
      [&](const SqlStatement& row) {
        ids << row.text(0);
        return Status::success();
      });
  if (!read) return Result<int>::failure(read.error());
  for (const QString& id : ids) {
    const auto updated = db.execute(
        QStringLiteral("UPDATE \"task_blocks\" SET \"page_blocks_json\" = ? WHERE \"id\" = ?"),
        {SqlValue(firstDefaultPage(newBlockId)), id});
    if (!updated) return Result<int>::failure(updated.error());
  }
  return Result<int>::success(static_cast<int>(ids.size()));
}

Result<int> spreadOverlappingBlocks(AppDatabase& db, const std::function<QString()>& newLaneId) {
  auto lanes = readLanes(db);
  if (!lanes) return Result<int>::failure(lanes.error());
  // Without this, a file with no lanes but with live tasks would have lanes appended for them.
  if (lanes->empty()) return Result<int>::success(0);
  std::vector<PlacedLane> placed = std::move(lanes).value();
  const auto tasks = readLiveTasks(db);
  if (!tasks) return Result<int>::failure(tasks.error());
  int moved = 0;
  // Example with lanes A and B: [0, 60) on A stays. [30, 90) on A clashes with it and moves to B.
  // [45, 50) on B now clashes with the moved task and goes to a new "Lane 3". The result is 2, so
  // a moved task can push out one that was on its own lane.
  for (const PlacedTask& task : *tasks) {
    const auto index = placeTask(db, placed, task, newLaneId);
    if (!index) return Result<int>::failure(index.error());
    // Taken by index after placeTask returns, because appending a lane may reallocate the vector
    // and would leave an earlier reference dangling.
    PlacedLane& lane = placed[*index];
    // Noted before the check below, so tasks that stay on their lane block later ones too.
    lane.taken.emplace_back(task.start, task.end);
    if (lane.id == task.trackId) continue;
    const auto updated = db.execute(
        QStringLiteral("UPDATE \"task_blocks\" SET \"track_id\" = ?, \"updated_at\" = ? WHERE "
                       "\"id\" = ?"),
        {lane.id, db.clock().nowSeconds(), task.id});
    if (!updated) return Result<int>::failure(updated.error());
    ++moved;
  }
  return Result<int>::success(moved);
}

}  // namespace nolvex
