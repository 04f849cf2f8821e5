/*
 * Writes fixture rows into a database for a scene chosen by name, with times derived from the
 * moment passed in. seedScene picks one of three seeders, and each creates its lanes before the
 * tasks that refer to them by id. Tasks start from a shared row builder, and the seeders then add
 * state, progress or history where the scene needs it. The first failing write stops the seeding
 * and its status is handed back to the caller.
 */
#include "TimelineScenes.h"

#include <QRgb>

#include "data/tables/Markers.h"
#include "data/tables/TaskBlocks.h"
#include "data/tables/Tracks.h"
#include "models/task/HistoryEvent.h"

namespace nolvex::harness {
namespace {

// Plain literals keep the table below constant; the strings are turned into QString when a row is
// built. The start may be negative or exceed 1440, which places a task on the day before or after.
struct SceneTask {
  const char* id;
  const char* title;
  const char* lane;
  int startMinutes;  // from local midnight of now's day
  int lengthMinutes;
  const char* state;
  const char* priority;
  QRgb color;
  double progress;
  const char* tagsJson;
  const char* checklistJson;
};

// Times hang on the date of now, not on its hour, so the states are fixed rather than worked out.
// For example, t-read starts at -240 minutes, which is 20:00 the evening before, and t-gym at 1860
// minutes, which is 07:00 the next day.
const SceneTask kReferenceTasks[] = {
    {"t-review", "Morning review", "default", 8 * 60, 90, "completed", "none", 0xFF4C8BF5, 1, "[]",
     "[]"},
    {"t-deep", "Deep work: planner canvas", "lane-2", 9 * 60, 120, "active", "high", 0xFF8E6CF0,
     0.35, "[]",
     R"([{"id":"c1","text":"Sketch layers","done":true},{"id":"c2","text":"Paint blocks","done":false}])"},
    {"t-sync", "Design sync", "default", 10 * 60 + 30, 90, "upcoming", "medium", 0xFFF5A623, 0,
     "[]", "[]"},
    {"t-walk", "Lunch walk", "lane-3", 12 * 60 + 30, 60, "upcoming", "none", 0xFF44C488, 0,
     R"(["habit"])", "[]"},
    {"t-read", "Evening read", "lane-3", -4 * 60, 120, "missed", "low", 0xFFEF4A6E, 0, "[]", "[]"},
    {"t-report", "Write the weekly report", "lane-2", 15 * 60, 150, "upcoming", "anyhow",
     0xFF2EC4B6, 0.4, "[]", "[]"},
    {"t-call", "Call the printers", "default", 17 * 60, 45, "cancelled", "none", 0xFFB07CC6, 0,
     "[]", "[]"},
    {"t-gym", "Gym", "lane-3", 24 * 60 + 7 * 60, 60, "upcoming", "none", 0xFFFF7A59, 0, "[]", "[]"},
};

// Fills what the scenes share. The planned length is taken from the span, so 90 minutes become
// 5400 seconds, and the task is its own root. State and priority are not set here; a caller that
// needs them sets them on the returned row.
TaskBlocksCompanion taskRow(const QString& id, const QString& title, const QString& lane,
                            const QDateTime& start, const QDateTime& end, QRgb color) {
  TaskBlocksCompanion row;
  row.id = id;
  row.title = title;
  row.trackId = lane;
  row.colorValue = static_cast<qint64>(color);
  row.start = start;
  row.end = end;
  row.originalPlannedSeconds = start.secsTo(end);
  row.rootTaskId = id;
  row.createdAt = start;
  row.updatedAt = start;
  return row;
}

Status seedLanes(AppDatabase& db, int count, const QDateTime& now) {
  for (int i = 0; i < count; ++i) {
    // The first lane is "default" and the numbering goes on from 2, so three lanes are default,
    // lane-2 and lane-3, and there is no lane-1. The tasks in every scene rely on this pattern.
    const QString id = i == 0 ? QStringLiteral("default") : QStringLiteral("lane-%1").arg(i + 1);
    if (Status s =
            db.upsert(TracksCompanion::insert(id, QStringLiteral("Lane %1").arg(i + 1), i, now));
        !s) {
      return s;
    }
  }
  return Status::success();
}

Status seedReference(AppDatabase& db, const QDateTime& now) {
  if (Status s = seedLanes(db, 3, now); !s) return s;
  const QDateTime midnight(now.date(), QTime(0, 0));
  for (const SceneTask& t : kReferenceTasks) {
    // The minutes are widened to 64 bits before they become seconds; 10 * 60 + 30 gives 37800
    // seconds, or 10:30.
    const QDateTime start = midnight.addSecs(qint64{t.startMinutes} * 60);
    TaskBlocksCompanion row =
        taskRow(QString::fromUtf8(t.id), QString::fromUtf8(t.title), QString::fromUtf8(t.lane),
                start, start.addSecs(qint64{t.lengthMinutes} * 60), t.color);
    row.state = QString::fromUtf8(t.state);
    row.priority = QString::fromUtf8(t.priority);
    row.completionRatio = t.progress;
    row.tagsJson = QString::fromUtf8(t.tagsJson);
    row.checklistJson = QString::fromUtf8(t.checklistJson);
    if (Status s = db.insert(row); !s) return s;
  }
  const std::pair<const char*, int> markers[] = {{"", 14 * 60}, {"Invoice due", 19 * 60 + 30}};
  int n = 0;
  for (const auto& [label, minutes] : markers) {
    MarkersCompanion marker;
    marker.id = QStringLiteral("m-%1").arg(++n);
    marker.time = midnight.addSecs(qint64{minutes} * 60);
    marker.label = QString::fromUtf8(label);
    marker.createdAt = now;
    if (Status s = db.insert(marker); !s) return s;
  }
  return Status::success();
}

// Around now: a high-priority task running 20 minutes past its end, a sealed task, a task with
// worked time and checkpoints, and one starting now (its first milestone shows in the pill).
Status seedDetails(AppDatabase& db, const QDateTime& now) {
  if (Status s = seedLanes(db, 3, now); !s) return s;
  // Runs from 100 to 20 minutes ago and is still active, which is what makes it overrun.
  TaskBlocksCompanion overrun =
      taskRow(QStringLiteral("d-overrun"), QStringLiteral("Ship the release"),
              QStringLiteral("default"), now.addSecs(-100 * 60), now.addSecs(-20 * 60), 0xFF8E6CF0);
  overrun.state = QStringLiteral("active");
  overrun.priority = QStringLiteral("high");
  TaskBlocksCompanion sealed =
      taskRow(QStringLiteral("d-sealed"), QStringLiteral("Diary"), QStringLiteral("lane-2"),
              now.addSecs(-180 * 60), now.addSecs(-120 * 60), 0xFFEF4A6E);
  sealed.state = QStringLiteral("completed");
  sealed.sealCodeHash = QStringLiteral("sealed");
  // The completion is stamped 120 minutes ago, the same moment as the task's end.
  sealed.historyJson =
      encodeHistory({{now.addSecs(-120 * 60), HistoryEventType::completed, QString()}});
  // The task spans an hour either side of now. Its worked segment covers the first 45 of 120
  // minutes and so ended 15 minutes ago; the done checkpoint lies 30 minutes back and the open one
  // 30 minutes ahead.
  const QDateTime worked = now.addSecs(-60 * 60);
  TaskBlocksCompanion progress =
      taskRow(QStringLiteral("d-progress"), QStringLiteral("Read chapter four"),
              QStringLiteral("lane-2"), worked, worked.addSecs(120 * 60), 0xFF2EC4B6);
  progress.state = QStringLiteral("partial");
  // Times are converted to UTC before formatting, so the text ends in Z and names the same instant
  // in any time zone.
  progress.completedSegmentsJson = QStringLiteral(R"([{"start":"%1","end":"%2"}])")
                                       .arg(worked.toUTC().toString(Qt::ISODate),
                                            worked.addSecs(45 * 60).toUTC().toString(Qt::ISODate));
  progress.checklistJson =
      QStringLiteral(R"([{"id":"a","text":"Notes","done":true,"targetAt":"%1"},)"
                     R"({"id":"b","text":"Summary","done":false,"targetAt":"%2"}])")
          .arg(worked.addSecs(30 * 60).toUTC().toString(Qt::ISODate),
               worked.addSecs(90 * 60).toUTC().toString(Qt::ISODate));
  TaskBlocksCompanion starting =
      taskRow(QStringLiteral("d-start"), QStringLiteral("Focus block"), QStringLiteral("lane-3"),
              now, now.addSecs(60 * 60), 0xFFF5A623);
  for (const TaskBlocksCompanion& row : {overrun, sealed, progress, starting}) {
    if (Status s = db.insert(row); !s) return s;
  }
  return Status::success();
}

// Spreads the starts evenly from 19:00 yesterday over 48 hours. With a count of 4 they are 12
// hours apart. Neighbours in one lane are eight steps apart, so above 512 tasks the 45-minute
// blocks begin to overlap within a lane. A count of 0 leaves just the lanes.
Status seedMany(AppDatabase& db, int count, const QDateTime& now) {
  constexpr int kLanes = 8;
  if (Status s = seedLanes(db, kLanes, now); !s) return s;
  const QDateTime from(now.date().addDays(-1), QTime(19, 0));
  const qint64 span = 2 * 86400;
  return db.transaction([&]() -> Status {
    for (int i = 0; i < count; ++i) {
      const QDateTime start = from.addSecs(span * i / std::max(count, 1));
      // Must follow the ids made by seedLanes: task 0 goes to default, 1 to lane-2, 7 to lane-8,
      // and 8 to default again.
      const QString lane = i % kLanes == 0 ? QStringLiteral("default")
                                           : QStringLiteral("lane-%1").arg(i % kLanes + 1);
      // The unsigned product may wrap, which is well defined, and its low 24 bits become the
      // colour under full alpha. Task 1 gets 0xFF3779B1. The same index gives the same colour on
      // each run.
      const QRgb color = 0xFF000000 | static_cast<QRgb>((i * 2654435761u) & 0xFFFFFF);
      if (Status s =
              db.insert(taskRow(QStringLiteral("task-%1").arg(i), QStringLiteral("Task %1").arg(i),
                                lane, start, start.addSecs(45 * 60), color));
          !s) {
        return s;
      }
    }
    return Status::success();
  });
}

}  // namespace

Status seedScene(AppDatabase& db, const QString& scene, const QDateTime& now) {
  if (scene == QLatin1String("reference")) return seedReference(db, now);
  if (scene == QLatin1String("details")) return seedDetails(db, now);
  if (scene.startsWith(QLatin1String("many:"))) {
    bool ok = false;
    // Skips the five characters of "many:". Text that is no number, a number too large for an int,
    // or a negative one falls through to the failure below.
    const int count = scene.mid(5).toInt(&ok);
    if (ok && count >= 0) return seedMany(db, count, now);
  }
  return Status::failure(
      QStringLiteral("unknown scene \"%1\" (use reference, details or many:N)").arg(scene));
}

}  // namespace nolvex::harness
