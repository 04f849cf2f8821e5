/*
 * Checks the values derived from a single task row: deadlines, progress, locks, seals, lists,
 * pages and checklist nesting. No database or clock is involved; tests build a plain row on one
 * fixed day, change a few fields and pass the moment to judge as an argument. Several tests keep
 * changing the same row, so later expectations depend on the fields set before them.
 */
#include <gtest/gtest.h>

#include "models/task/TaskBlockX.h"

namespace nolvex {
namespace {

QDateTime at(int hour, int minute = 0) {
  return QDateTime(QDate(2025, 6, 10), QTime(hour, minute));
}

// The id equals the root id, so the row counts as a whole task until a test changes one of them.
// The JSON lists start as valid empty arrays.
TaskBlock row(const QDateTime& start, const QDateTime& end) {
  TaskBlock block;
  block.id = QStringLiteral("t");
  block.rootTaskId = block.id;
  block.start = start;
  block.end = end;
  block.state = QStringLiteral("upcoming");
  block.priority = QStringLiteral("none");
  block.checklistJson = block.completedSegmentsJson = block.historyJson = QStringLiteral("[]");
  return block;
}

QString segments(int minutes) {
  return encodeCompletedSegments({CompletedSegment{at(9), at(9).addSecs(minutes * 60)}});
}

TEST(TaskBlockViews, GraceDeadlineFollowsPriority) {
  TaskBlock task = row(at(10), at(11));
  const struct {
    // For this task ending at 11:00, medium gives 11:12, high 11:30 and anyhow the same time next
    // day. An unknown priority gets no grace.
    const char* priority;
    qint64 grace;
  } cases[] = {{"medium", 720}, {"high", 1800}, {"low", 0}, {"anyhow", 86400}, {"bogus", 0}};
  for (const auto& c : cases) {
    task.priority = c.priority;
    EXPECT_EQ(TaskBlockX::graceDeadline(task), at(11).addSecs(c.grace)) << c.priority;
  }
}

TEST(TaskBlockViews, ComputedProgress) {
  TaskBlock task = row(at(10), at(11));
  task.originalPlannedSeconds = 3600;
  task.completionRatio = 0.25;
  // Without worked segments the stored ratio is used.
  EXPECT_DOUBLE_EQ(TaskBlockX::computedProgress(task), 0.25);
  task.completedSegmentsJson = segments(30);
  // Worked time over planned time takes precedence over the ratio: 1800 of 3600 seconds is 0.5.
  // Ninety minutes would be 1.5 and is capped at 1.
  EXPECT_DOUBLE_EQ(TaskBlockX::computedProgress(task), 0.5);
  task.completedSegmentsJson = segments(90);
  EXPECT_DOUBLE_EQ(TaskBlockX::computedProgress(task), 1.0);
  task.originalPlannedSeconds = 0;
  // A plan of zero seconds cannot be divided by, so the stored ratio is used again, despite the
  // segments.
  EXPECT_DOUBLE_EQ(TaskBlockX::computedProgress(task), 0.25);
  task.state = QStringLiteral("completed");
  EXPECT_DOUBLE_EQ(TaskBlockX::computedProgress(task), 1.0);
}

TEST(TaskBlockViews, TimeViews) {
  const TaskBlock instant = row(at(10), at(10));
  // A task without length counts as fully elapsed, even an hour before its start, which avoids a
  // division by zero.
  EXPECT_DOUBLE_EQ(TaskBlockX::elapsedFraction(instant, at(9)), 1.0);
  const TaskBlock task = row(at(10), at(11));
  EXPECT_DOUBLE_EQ(TaskBlockX::elapsedFraction(task, at(9)), 0.0);
  EXPECT_DOUBLE_EQ(TaskBlockX::elapsedFraction(task, at(10, 30)), 0.5);
  EXPECT_DOUBLE_EQ(TaskBlockX::elapsedFraction(task, at(12)), 1.0);
  // The lock begins exactly 24 hours after the end: one minute earlier, at 86340 seconds, the task
  // is still open. isPast differs, as the end itself is not yet past.
  EXPECT_FALSE(TaskBlockX::isHardLocked(task, at(11).addSecs(86340)));
  EXPECT_TRUE(TaskBlockX::isHardLocked(task, at(11).addSecs(86400)));
  EXPECT_FALSE(TaskBlockX::isPast(task, at(11)));
  EXPECT_TRUE(TaskBlockX::isPast(task, at(11, 1)));
}

TEST(TaskBlockViews, SealFollowsTheLastCompletion) {
  TaskBlock task = row(at(10), at(11));
  task.state = QStringLiteral("completed");
  task.sealCodeHash = QStringLiteral("hash");
  task.historyJson = encodeHistory({{at(11), HistoryEventType::completed, ""},
                                    {at(12), HistoryEventType::reopened, ""},
                                    {at(13), HistoryEventType::completed, ""}});
  // The reopening at 12:00 cancels the first completion. The seal then counts from the one at
  // 13:00 and includes its first moment, so a delay of 30 minutes seals at 13:30 and not at 13:29.
  EXPECT_FALSE(TaskBlockX::isSealedAt(task, at(12)));
  EXPECT_TRUE(TaskBlockX::isSealedAt(task, at(13)));
  task.sealDelayMinutes = 30;
  EXPECT_FALSE(TaskBlockX::isSealedAt(task, at(13, 29)));
  EXPECT_TRUE(TaskBlockX::isSealedAt(task, at(13, 30)));
  EXPECT_EQ(TaskBlockX::completedAt(task), at(13));
}

TEST(TaskBlockViews, ListsSkipBrokenElements) {
  TaskBlock task = row(at(10), at(11));
  // Elements without an id, with a done value that is not a boolean, or that are no object are
  // dropped one by one. A missing done is accepted.
  task.checklistJson = R"([{"id":"a","text":"t"},{"text":"no id"},{"id":"b","done":"yes"},5])";
  const auto items = TaskBlockX::checklist(task);
  ASSERT_EQ(items.size(), 1);
  EXPECT_EQ(items[0].id, "a");
  task.attachmentsJson = R"(["/a.png",3,"/b.pdf"])";
  EXPECT_EQ(TaskBlockX::attachments(task), QStringList({"/a.png", "/b.pdf"}));
  task.propertiesJson = R"([{"name":"Owner","value":"ann"}])";
  // The name is matched trimmed and without regard to case.
  EXPECT_EQ(TaskBlockX::property(task, " OWNER ")->value, "ann");
  EXPECT_FALSE(TaskBlockX::property(task, "due"));
}

TEST(TaskBlockViews, PagesAndHeroKind) {
  TaskBlock task = row(at(10), at(11));
  EXPECT_EQ(TaskBlockX::pageCount(task), 1);
  task.additionalPagesJson = R"([{"i":"p1","d":"","c":"[]"},{"i":"p2","d":"","c":"[]"}])";
  // The task's own page counts too, so two additional pages make three.
  EXPECT_EQ(TaskBlockX::pageCount(task), 3);
  // An index past the last page gives an empty layout, not a failure.
  auto missing = TaskBlockX::pageLayoutFor(task, 5);
  ASSERT_TRUE(missing);
  EXPECT_TRUE(missing->blocks.isEmpty());
  EXPECT_TRUE(TaskBlockX::pageLayoutFor(task, 0));

  // Each step below adds a field without clearing the earlier one, which shows the precedence:
  // worked time over rating, rating over plain done.
  EXPECT_EQ(TaskBlockX::flexHeroKind(task), TaskFlexHeroKind::done);
  task.rating = 4;
  EXPECT_EQ(TaskBlockX::flexHeroKind(task), TaskFlexHeroKind::rating);
  task.completedSegmentsJson = segments(10);
  EXPECT_EQ(TaskBlockX::flexHeroKind(task), TaskFlexHeroKind::duration);
  task.id = QStringLiteral("piece");
  EXPECT_TRUE(TaskBlockX::isSplitSegment(task));
}

TEST(ChecklistNesting, NormalizeKeepsOneLevel) {
  const auto item = [](const char* id, std::optional<QString> parent) {
    ChecklistItem step;
    step.id = id;
    step.parentId = std::move(parent);
    return step;
  };
  const QList<ChecklistItem> items = {item("c", "p"), item("p", std::nullopt), item("g", "c"),
                                      item("o", "x"), item("s", "s")};
  const QList<ChecklistItem> normal = ChecklistItem::normalize(items);
  QStringList ids;
  for (const auto& step : normal) ids << step.id + ":" + step.parentId.value_or("-");
  // The parent p moves ahead of its child c. The others lose their parent: g would be a second
  // level, o names an unknown item and s names itself.
  EXPECT_EQ(ids, QStringList({"p:-", "c:p", "g:-", "o:-", "s:-"}));
  EXPECT_EQ(ChecklistItem::childrenOf(normal, "p").size(), 1);
  ChecklistItem plain = item("a", std::nullopt);
  plain.text = QStringLiteral("t");
  EXPECT_EQ(dumpJson(plain.toJson()), R"({"id":"a","text":"t","done":false})");
}

}  // namespace
}  // namespace nolvex
