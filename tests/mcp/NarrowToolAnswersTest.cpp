// list_tasks and get_summary filter, count and limit in SQL; their answers must equal, byte for
// byte, the answers computed from every live task read whole.

#include <gtest/gtest.h>

#include <algorithm>

#include "data/DatabaseProvider.h"
#include "mcp/RpcInvalidParams.h"
#include "mcp/TarpinTools.h"
#include "mcp/ToolArgs.h"
#include "mcp/tools/TaskToolSupport.h"
#include "models/stats/TaskInsights.h"
#include "models/task/CompletedSegment.h"
#include "models/task/TaskBlockX.h"
#include "models/task/TaskEnums.h"
#include "state/repository/TaskRepository.h"
#include "state/repository/TaskStore.h"
#include "support/AppFixture.h"
#include "support/ScopedTimeZone.h"
#include "utils/format/DurationFormat.h"

namespace nolvex {
namespace {

// The year is fixed at 2025 and the time is local, so it is read in the zone the fixture sets:
// wall(10, 26, 1) is 01:00 in Berlin on the day the clocks go back.
QDateTime wall(int month, int day, int hour, int minute = 0) {
  return QDateTime(QDate(2025, month, day), QTime(hour, minute));
}

// Each test compares a tool's answer with plainList() or plainSummary(), which work on the same
// stored rows in C++. A change to a tool's filters, order or wording needs the same change in
// those two methods.
class NarrowToolAnswers : public testing::AppFixture {
 protected:
  NarrowToolAnswers() : zone_("Europe/Berlin") {}

  std::shared_ptr<TaskRepository> repository() { return container().read(taskRepositoryProvider); }
  AppDatabase& db() { return *container().read(databaseProvider); }

  // Builds the tool list anew and runs the handler directly, without a server. An unknown name
  // records a failure and gives back an empty string, so the caller's comparison still runs.
  QString call(const QString& name, const Json& args) {
    for (const McpTool& tool :
         buildTarpinTools(repository(), container().read(appFoldersProvider))) {
      if (tool.name == name) return tool.handler(args);
    }
    ADD_FAILURE() << "no tool " << name.toStdString();
    return {};
  }

  // Returns the stored row so that fill() can change fields this signature does not take and write
  // it again with save().
  TaskBlock put(const QString& title, const QDateTime& start, const QDateTime& end,
                const QString& state = "upcoming", const QString& lane = "default") {
    TaskBlock row;
    // The counter goes up before use and is padded to three digits, so the ids run t001, t002 and
    // so on in insertion order.
    row.id = QStringLiteral("t%1").arg(++made_, 3, 10, QLatin1Char('0'));
    row.rootTaskId = row.id;
    row.title = title;
    row.start = start;
    row.end = end;
    row.state = state;
    row.priority = made_ % 3 == 0 ? QStringLiteral("high") : QStringLiteral("none");
    row.trackId = lane;
    row.createdAt = row.updatedAt = start;
    EXPECT_TRUE(db().upsertBlock(row.toCompanion()));
    return row;
  }
  void save(const TaskBlock& row) { EXPECT_TRUE(db().upsertBlock(row.toCompanion())); }

  // list_tasks over every live task read whole, filtered and sorted in memory.
  QString plainList(const Json& args) {
    const bool scheduled = optionalBool(args, "scheduled").value_or(true);
    // The defaults, timeline tasks and 50 rows, must match what list_tasks assumes when the
    // arguments are left out.
    const qint64 limit = optionalInt(args, "limit").value_or(50);
    TaskBlocks tasks = db().getAllBlocks().value();
    std::erase_if(tasks, [&](const TaskBlock& task) { return task.unscheduled == scheduled; });
    // Both bounds are inclusive and together test for overlap: a task ending exactly at "from"
    // stays, as does one starting exactly at "to". A task that spans the whole window matches too.
    if (const auto from = optionalDate(args, "from")) {
      std::erase_if(tasks, [&](const TaskBlock& task) { return task.end < *from; });
    }
    if (const auto to = optionalDate(args, "to")) {
      std::erase_if(tasks, [&](const TaskBlock& task) { return task.start > *to; });
    }
    // The state compared is the one blockState() works out for the task, not the stored string.
    if (const auto state = TaskTools::optionalState(args)) {
      std::erase_if(tasks,
                    [&](const TaskBlock& task) { return TaskBlockX::blockState(task) != *state; });
    }
    // Checked before the limit is applied, so a limit of 0 over matching tasks gives only the
    // "more" line and not this text.
    if (tasks.empty()) return QStringLiteral("No tasks match.");
    // Stable, so tasks with the same start keep the order getAllBlocks() gave them; the SQL order
    // must break ties the same way.
    std::stable_sort(tasks.begin(), tasks.end(),
                     [](const TaskBlock& a, const TaskBlock& b) { return a.start < b.start; });
    QStringList lines;
    // A negative limit becomes 0 and one of 500 over 69 tasks becomes 69, which keeps the index
    // below in range.
    const qint64 shown = std::clamp<qint64>(limit, 0, static_cast<qint64>(tasks.size()));
    for (qint64 i = 0; i < shown; ++i) {
      lines << TaskTools::describe(tasks[static_cast<size_t>(i)], true);
    }
    const qint64 left = static_cast<qint64>(tasks.size()) - shown;
    if (left > 0) lines << QStringLiteral("… and %1 more (raise limit to see them).").arg(left);
    return lines.join(QLatin1Char('\n'));
  }

  // get_summary over every live task read whole.
  QString plainSummary() {
    const QDateTime dayStart(clock().now().date(), QTime(0, 0));
    // The day is 86400 elapsed seconds, not "until the next midnight": on 26 October, which has 25
    // hours in Berlin, the window ends at 23:00 local time.
    const QDateTime dayEnd = dayStart.addSecs(86400);
    const TaskBlocks tasks = db().getAllBlocks().value();
    int today = 0;
    int finished = 0;
    int missed = 0;
    int waiting = 0;
    for (const TaskBlock& task : tasks) {
      // Tray tasks are counted here and skipped, so their placeholder times cannot add to the
      // missed or today counts.
      if (task.unscheduled) {
        ++waiting;
        continue;
      }
      const BlockState state = TaskBlockX::blockState(task);
      // Missed tasks count whatever their date, so this comes before the test for today.
      if (state == BlockState::missed) ++missed;
      // Both comparisons are strict, so a task ending at midnight belongs to the day before only,
      // and one starting at midnight to the new day only.
      if (task.start < dayEnd && task.end > dayStart) {
        ++today;
        if (state == BlockState::completed) ++finished;
      }
    }
    const auto focused =
        TaskInsights::focusedToday(repository()->tasks().personalOf(tasks).value(), clock().now());
    QStringList lines{QStringLiteral("Today: %1 task%2 scheduled, %3 finished.")
                          .arg(today)
                          .arg(today == 1 ? "" : "s")
                          .arg(finished)};
    if (missed > 0) lines << QStringLiteral("Missed and not reopened: %1.").arg(missed);
    if (waiting > 0) lines << QStringLiteral("Waiting without a time: %1.").arg(waiting);
    lines << QStringLiteral("Focused today: ") +
                 formatDuration(std::chrono::duration_cast<std::chrono::milliseconds>(focused)) +
                 '.';
    return lines.join(QLatin1Char('\n'));
  }

  // Rows sit on the edges where SQL and C++ could disagree: the repeated hour, midnight, equal
  // starts, deleted rows and a very long task.
  void fill() {
    // Around the autumn change in Berlin (2025-10-26, 03:00 back to 02:00).
    put("Before the change", wall(10, 26, 1), wall(10, 26, 2, 30), "completed");
    put("Across the change", wall(10, 26, 2, 30), wall(10, 26, 4), "missed");
    put("Ends at midnight", wall(10, 26, 22), wall(10, 27, 0), "completed");
    put("Starts at midnight", wall(10, 27, 0), wall(10, 27, 1), "active");
    put("Same start A", wall(10, 27, 9), wall(10, 27, 10), "partial");
    put("Same start B", wall(10, 27, 9), wall(10, 27, 9, 30), "cancelled");
    put("Unknown state", wall(10, 27, 11), wall(10, 27, 12), "paused");
    // Overlaps nearly any window in the year although its start and end lie far outside, so a
    // query that looks only at nearby starts would lose it.
    put("Longest", wall(1, 1, 0), wall(12, 31, 0), "upcoming");
    TaskBlock worked = put("Worked", wall(10, 27, 13), wall(10, 27, 14), "completed");
    // The worked time crosses midnight and differs from the planned time: 30 minutes fall on the
    // 26th and 45 on the 27th.
    worked.completedSegmentsJson =
        encodeCompletedSegments({{wall(10, 26, 23, 30), wall(10, 27, 0, 45)}});
    save(worked);
    TaskBlock gone = put("Deleted", wall(10, 27, 9), wall(10, 27, 10), "missed");
    gone.deleted = true;
    save(gone);
    // Both flags are set, so it must stay out of the waiting count as well as the lists.
    TaskBlock trayGone = put("Deleted from the tray", wall(10, 27, 9), wall(10, 27, 10));
    trayGone.unscheduled = true;
    trayGone.deleted = true;
    save(trayGone);
    for (int i = 0; i < 3; ++i) {
      TaskBlock tray =
          put(QStringLiteral("Tray %1").arg(i), wall(10, 20 + i, 9), wall(10, 20 + i, 10));
      tray.unscheduled = true;
      save(tray);
    }
    // One-hour tasks seven hours apart from 1 September, 08:00. Every fourth is stored as missed,
    // 15 of the 60, and they push the timeline past the default limit of 50.
    for (int i = 0; i < 60; ++i) {
      put(QStringLiteral("Past %1").arg(i), wall(9, 1, 8).addSecs(i * 3600LL * 7),
          wall(9, 1, 9).addSecs(i * 3600LL * 7), i % 4 == 0 ? "missed" : "completed");
    }
  }

 private:
  testing::ScopedTimeZone zone_;
  int made_ = 0;
};

TEST_F(NarrowToolAnswers, ListTasksEqualsTheWholeRowAnswer) {
  fill();
  // Several cases come in pairs around an edge. A "from" of midnight keeps "Ends at midnight", and
  // one millisecond later drops it. From 30 December only "Longest" is left, so a limit of 1
  // leaves nothing more to announce.
  const std::vector<Json> cases{
      Json::object(),
      {{"limit", 3}},
      {{"limit", 500}},
      // 69 live timeline tasks: a page that just holds them all, and one that leaves one out.
      {{"limit", 69}},
      {{"limit", 68}},
      {{"scheduled", false}},
      {{"scheduled", false}, {"limit", 2}},
      {{"from", "2025-10-27T00:00:00"}},
      {{"from", "2025-10-27T00:00:00.001"}},
      {{"from", "2025-10-27T00:00:00"}, {"limit", 2}},
      {{"from", "2025-06-01T00:00:00"}, {"to", "2025-10-26T12:00:00"}, {"limit", 4}},
      {{"from", "2025-12-30T00:00:00"}, {"limit", 1}},
      {{"to", "2025-10-27T00:00:00"}, {"limit", 100}},
      {{"to", "2025-10-26T23:59:59.999"}, {"limit", 100}},
      // The repeated hour, named by its offset: a bare local time there may read as either.
      {{"from", "2025-10-26T02:30:00+02:00"}, {"to", "2025-10-26T02:30:00+01:00"}},
      {{"from", "2025-10-26T02:30:00+01:00"}, {"to", "2025-10-26T02:30:00+01:00"}},
      {{"from", "2025-10-26T00:00:00Z"}, {"to", "2025-10-26T01:30:00Z"}},
      {{"state", "upcoming"}},
      {{"state", "missed"}, {"limit", 4}},
      {{"state", "completed"}, {"from", "2025-10-01T00:00:00"}},
      {{"state", "cancelled"}},
      {{"state", "active"}, {"scheduled", false}},
  };
  for (const Json& args : cases) {
    SCOPED_TRACE(args.dump());
    EXPECT_EQ(call("list_tasks", args).toStdString(), plainList(args).toStdString());
  }
}

TEST_F(NarrowToolAnswers, GetSummaryEqualsTheWholeRowAnswer) {
  // Compared once before fill() adds its rows, then again for each clock setting below.
  EXPECT_EQ(call("get_summary", Json::object()).toStdString(), plainSummary().toStdString());
  fill();
  // The times cover an ordinary day, the repeated hour, a minute before midnight on the 25-hour
  // day, midnight exactly, and 30 March, when Berlin's day has 23 hours.
  for (const QDateTime& now : {wall(10, 27, 10), wall(10, 26, 2, 30), wall(10, 26, 23, 59),
                               wall(10, 28, 0), wall(3, 30, 12)}) {
    SCOPED_TRACE(now.toString(Qt::ISODate).toStdString());
    clock().set(now);
    EXPECT_EQ(call("get_summary", Json::object()).toStdString(), plainSummary().toStdString());
  }
}

}  // namespace
}  // namespace nolvex
