/*
 * Checks how a stored task becomes the text shown on its card: the main figure, the small figures
 * beside it, the date, the title and the file name. flexTask builds a task from logged time,
 * rating and priority, and taskFlexFigures turns it into figures that are compared field by field.
 * No painting is involved, so a failure here points at the wording or the choice of figure and not
 * at the layout.
 */
#include <gtest/gtest.h>

#include <QDateTime>
#include <chrono>

#include "data/tables/TaskBlocks.h"
#include "models/share/TaskFlexFigures.h"
#include "models/task/CompletedSegment.h"
#include "models/task/HistoryEvent.h"

namespace nolvex {
namespace {

// Fixed in UTC, so the encoded times do not depend on the zone of the machine.
const QDateTime kFlexStart(QDate(2026, 3, 5), QTime(9, 0), Qt::UTC);

TaskBlock flexTask(std::chrono::seconds logged, std::optional<qint64> rating,
                   const QString& priority = QStringLiteral("none")) {
  TaskBlock task;
  task.title = QStringLiteral("Write the report");
  task.rating = rating;
  task.priority = priority;
  // Logged time becomes a single completed segment that starts at kFlexStart. With zero seconds
  // the segment text keeps its default, which stands for a task that was never timed.
  if (logged.count() > 0) {
    task.completedSegmentsJson =
        encodeCompletedSegments({{kFlexStart, kFlexStart.addSecs(logged.count())}});
  }
  return task;
}

// Logged time wins, then the rating, then a plain done mark. Durations are cut to whole units: 2 h
// 40 min gives "2 hours", 1 h 5 min gives the singular "1 hour", and 30 seconds still counts as
// time and gives "0 min".
TEST(TaskFlexFiguresTest, HeroByKind) {
  using std::chrono::hours;
  using std::chrono::minutes;
  using std::chrono::seconds;
  struct Case {
    seconds logged;
    std::optional<qint64> rating;
    TaskFlexHero hero;
  };
  const Case cases[] = {
      {hours(2) + minutes(40), std::nullopt,
       {TaskFlexHeroKind::duration, "2", "hours", "spent on this", 0}},
      {hours(1) + minutes(5), std::nullopt,
       {TaskFlexHeroKind::duration, "1", "hour", "spent on this", 0}},
      {seconds(30), std::nullopt, {TaskFlexHeroKind::duration, "0", "min", "spent on this", 0}},
      {seconds(0), 3, {TaskFlexHeroKind::rating, "", "", "", 3}},
      {seconds(0), std::nullopt, {TaskFlexHeroKind::done, "✓", "done", "", 0}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(taskFlexFigures(flexTask(c.logged, c.rating)).hero, c.hero) << c.logged.count();
  }
}

TEST(TaskFlexFiguresTest, SmallFiguresShowRatingOnlyBesideAnotherHero) {
  // With no logged time the rating of 3 is already the hero, so it must not appear a second time
  // among the small figures.
  EXPECT_TRUE(taskFlexFigures(flexTask(std::chrono::seconds(0), 3)).stats.empty());
  const auto timed = taskFlexFigures(flexTask(std::chrono::hours(1), 3, QStringLiteral("high")));
  ASSERT_EQ(timed.stats.size(), 2u);
  EXPECT_EQ(timed.stats[0], (TaskFlexStat{"3/5", "rating"}));
  EXPECT_EQ(timed.stats[1], (TaskFlexStat{"High priority", ""}));
  EXPECT_TRUE(taskFlexFigures(flexTask(std::chrono::seconds(0), std::nullopt)).stats.empty());
}

TEST(TaskFlexFiguresTest, PriorityLabels) {
  // A null and an empty QString compare equal, so either one passes as no label.
  EXPECT_EQ(taskFlexPriorityLabel(TaskPriority::none), QString());
  EXPECT_EQ(taskFlexPriorityLabel(TaskPriority::low), QStringLiteral("Low priority"));
  EXPECT_EQ(taskFlexPriorityLabel(TaskPriority::medium), QStringLiteral("Medium priority"));
  EXPECT_EQ(taskFlexPriorityLabel(TaskPriority::high), QStringLiteral("High priority"));
  EXPECT_EQ(taskFlexPriorityLabel(TaskPriority::anyhow),
            QStringLiteral("Anyhow — no matter what"));
}

TEST(TaskFlexFiguresTest, HeaderAndTitle) {
  TaskBlock never = flexTask(std::chrono::seconds(0), std::nullopt);
  never.title = QStringLiteral("   ");
  const auto blank = taskFlexFigures(never);
  EXPECT_TRUE(blank.date.isEmpty());
  EXPECT_EQ(blank.title, QStringLiteral("Untitled"));
  TaskBlock done = flexTask(std::chrono::seconds(0), std::nullopt);
  done.icon = QStringLiteral("🏃");
  // The date comes from the completed event in the history; the task above has no such event and
  // gets an empty date.
  done.historyJson = encodeHistory({{kFlexStart, HistoryEventType::completed, "09:00"}});
  const auto figures = taskFlexFigures(done);
  EXPECT_EQ(figures.date, QStringLiteral("Mar 5"));
  EXPECT_EQ(figures.icon, QStringLiteral("🏃"));
  EXPECT_EQ(figures.title, QStringLiteral("Write the report"));
}

TEST(TaskFlexFiguresTest, FileNames) {
  // Each forbidden character is replaced by one dash, so the length stays the same and the spaces
  // inside remain.
  EXPECT_EQ(fileSafe(QStringLiteral("Plan: Q3/Q4")), QStringLiteral("Plan- Q3-Q4"));
  EXPECT_EQ(fileSafe(QStringLiteral(R"(a\b*c?d"e<f>g|h)")), QStringLiteral("a-b-c-d-e-f-g-h"));
  TaskBlock blank;
  blank.title = QStringLiteral("  ");
  EXPECT_EQ(taskFlexFilePrefix(blank), QStringLiteral("nolvex-flex"));
  // The outer spaces are trimmed before the name is used, while a title of spaces alone falls back
  // to the fixed prefix.
  blank.title = QStringLiteral(" Plan: Q3/Q4 ");
  EXPECT_EQ(taskFlexFilePrefix(blank), QStringLiteral("Plan- Q3-Q4"));
}

}  // namespace
}  // namespace nolvex
