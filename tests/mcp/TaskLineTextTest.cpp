// The one-line description of a task that list_tasks and search_tasks answer with, pinned to the
// character over awkward times: midnights, days before 1970 and after 2038, a zone with summer
// time, and the 12-hour clock.

#include <gtest/gtest.h>

#include "data/DatabaseProvider.h"
#include "mcp/TarpinTools.h"
#include "mcp/tools/TaskToolSupport.h"
#include "support/AppFixture.h"
#include "support/ScopedTimeZone.h"
#include "utils/format/ClockPreference.h"

namespace nolvex {
namespace {

// A QDateTime built from only a date and a time is in local time, so the cases are written as a
// wall clock shows them.
QDateTime wall(int year, int month, int day, int hour, int minute = 0) {
  return QDateTime(QDate(year, month, day), QTime(hour, minute));
}

// Puts the 24-hour clock back whatever a test chose.
class ClockChoice {
 public:
  explicit ClockChoice(bool twelveHour) { setUse12HourClock(twelveHour); }
  // The destructor sets the 24-hour clock instead of an earlier choice, so one ClockChoice must
  // not be nested inside another.
  ~ClockChoice() { setUse12HourClock(false); }
  // A copy would switch the clock back when it was destroyed, while the original was still in use.
  ClockChoice(const ClockChoice&) = delete;
  ClockChoice& operator=(const ClockChoice&) = delete;
};

// One task and the exact line expected for it on each clock. The state and priority are raw texts,
// so a case can hold values the planner does not know.
struct LineCase {
  const char* id;
  const char* title;
  QDateTime start;
  QDateTime end;
  const char* state;
  const char* priority;
  bool unscheduled;
  const char* on24HourClock;
  const char* on12HourClock;
};

class TaskLineText : public testing::AppFixture {
 protected:
  TaskLineText() : zone_("Europe/Berlin") {}

  // The task is its own root, and its timestamps are taken from its start, so the row does not
  // depend on when the test runs.
  static TaskBlock rowOf(const LineCase& line) {
    TaskBlock row;
    row.id = QString::fromUtf8(line.id);
    row.rootTaskId = row.id;
    row.title = QString::fromUtf8(line.title);
    row.start = line.start;
    row.end = line.end;
    row.state = QString::fromUtf8(line.state);
    row.priority = QString::fromUtf8(line.priority);
    row.unscheduled = line.unscheduled;
    row.createdAt = row.updatedAt = line.start;
    return row;
  }

  // Finds the tool by name in a freshly built registry and calls its handler directly. If the tool
  // is missing, the test fails and the caller gets an empty text.
  QString listTasks(const Json& args) {
    for (const McpTool& tool : buildTarpinTools(container().read(taskRepositoryProvider),
                                                container().read(appFoldersProvider))) {
      if (tool.name == "list_tasks") return tool.handler(args);
    }
    ADD_FAILURE() << "no list_tasks";
    return {};
  }

  // Midnight to midnight reads "All day", with a day count when it spans several, but 22:00 to
  // midnight stays a range on one date. The priority "none" is left out, an unknown one is printed
  // as it is, and an unknown state reads "upcoming". Case h crosses the start of summer time in
  // Berlin, where 02:00 becomes 03:00, and still shows its wall times.
  const std::vector<LineCase> cases_{
      {"a", "Plan week", wall(2025, 3, 5, 9), wall(2025, 3, 5, 10), "upcoming", "none", false,
       "Plan week — Mar 5, 2025 09:00–10:00 · upcoming  [a]",
       "Plan week — Mar 5, 2025 9:00–10:00 · upcoming  [a]"},
      {"b", "  Day off ", wall(2025, 3, 5, 0), wall(2025, 3, 6, 0), "completed", "high", false,
       "Day off — Mar 5, 2025 All day · completed · high  [b]",
       "Day off — Mar 5, 2025 All day · completed · high  [b]"},
      {"c", "Trip", wall(2025, 3, 5, 0), wall(2025, 3, 8, 0), "upcoming", "low", false,
       "Trip — Mar 5, 2025 All day · 3 days · upcoming · low  [c]",
       "Trip — Mar 5, 2025 All day · 3 days · upcoming · low  [c]"},
      {"d", "Late shift", wall(2025, 3, 5, 22), wall(2025, 3, 6, 0), "missed", "none", false,
       "Late shift — Mar 5, 2025 22:00–00:00 · missed  [d]",
       "Late shift — Mar 5, 2025 10:00–12:00 · missed  [d]"},
      {"e", "Night train", wall(2025, 3, 5, 22, 15), wall(2025, 3, 7, 9, 5), "active", "none",
       false, "Night train — Mar 5, 2025 22:15 – Mar 7, 2025 09:05 · active  [e]",
       "Night train — Mar 5, 2025 10:15 – Mar 7, 2025 9:05 · active  [e]"},
      {"f", "Old year", wall(1969, 12, 31, 23, 30), wall(1970, 1, 1, 0, 30), "completed", "none",
       false, "Old year — Dec 31, 1969 23:30 – Jan 1, 1970 00:30 · completed  [f]",
       "Old year — Dec 31, 1969 11:30 – Jan 1, 1970 12:30 · completed  [f]"},
      {"g", "Leap day", wall(2040, 2, 29, 13, 5), wall(2040, 2, 29, 14, 10), "partial",
       "anyhow", false, "Leap day — Feb 29, 2040 13:05–14:10 · partial · anyhow  [g]",
       "Leap day — Feb 29, 2040 1:05–2:10 · partial · anyhow  [g]"},
      {"h", "Clocks go forward", wall(2025, 3, 30, 1, 30), wall(2025, 3, 30, 3, 30),
       "cancelled", "none", false,
       "Clocks go forward — Mar 30, 2025 01:30–03:30 · cancelled  [h]",
       "Clocks go forward — Mar 30, 2025 1:30–3:30 · cancelled  [h]"},
      {"i", "   ", wall(2025, 3, 5, 9), wall(2025, 3, 5, 10), "no such state", "medium", true,
       "(untitled) — no time yet · upcoming · medium  [i]",
       "(untitled) — no time yet · upcoming · medium  [i]"},
  };

 private:
  testing::ScopedTimeZone zone_;
};

TEST_F(TaskLineText, EachLineIsPinnedOnBothClocks) {
  for (const bool twelveHour : {false, true}) {
    // The choice lasts for one pass of the loop, so the 24-hour clock is back for the check after
    // it.
    const ClockChoice clock(twelveHour);
    for (const LineCase& line : cases_) {
      const char* expected = twelveHour ? line.on12HourClock : line.on24HourClock;
      EXPECT_EQ(TaskTools::describe(rowOf(line), true).toStdString(), expected);
    }
  }
  const LineCase& first = cases_.front();
  // With false as the second argument, even a task that has a start and an end reads "no time
  // yet".
  EXPECT_EQ(TaskTools::describe(rowOf(first), false).toStdString(),
            "Plan week — no time yet · upcoming  [a]");
}

TEST_F(TaskLineText, ListTasksJoinsTheLinesAndCountsTheRest) {
  AppDatabase& db = *container().read(databaseProvider);
  for (const LineCase& line : cases_) {
    // The unscheduled case is left out, which leaves eight rows for the counts below.
    if (!line.unscheduled) {
      // A row that failed to save would make those counts wrong, so the test stops here.
      ASSERT_TRUE(db.upsertBlock(rowOf(line).toCompanion()));
    }
  }
  // The lines come in order of start, so the 1969 task leads although it was saved sixth. Eight
  // rows less the three shown give "5 more".
  EXPECT_EQ(listTasks(Json{{"limit", 3}}).toStdString(),
            "Old year — Dec 31, 1969 23:30 – Jan 1, 1970 00:30 · completed  [f]\n"
            "Day off — Mar 5, 2025 All day · completed · high  [b]\n"
            "Trip — Mar 5, 2025 All day · 3 days · upcoming · low  [c]\n"
            "… and 5 more (raise limit to see them).");
  // Only the 2040 task starts late enough, and with nothing left over there is no closing count.
  EXPECT_EQ(listTasks(Json{{"from", "2040-01-01T00:00:00"}}).toStdString(),
            "Leap day — Feb 29, 2040 13:05–14:10 · partial · anyhow  [g]");
}

}  // namespace
}  // namespace nolvex
