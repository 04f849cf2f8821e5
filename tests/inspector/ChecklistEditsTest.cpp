/*
 * Checks the functions that edit a checklist, place a checkpoint inside a task's span, sum up
 * progress and word a task's past. The edits leave their input alone and return a changed copy, so
 * one list serves several expectations. Nesting is one level deep: a step has no parentId, or it
 * names a top-level step. Lists are flattened to short strings, which lets one comparison cover
 * both order and parents.
 */
#include <gtest/gtest.h>

#include "support/ScopedTimeZone.h"
#include "models/inspector/ChecklistEdits.h"
#include "models/inspector/TaskPast.h"

namespace nolvex {
namespace {

// The id doubles as the text, so one letter identifies a step. Without a parent argument parentId
// stays empty, which makes the step top-level.
ChecklistItem checklistStep(const QString& id, std::optional<QString> parent = std::nullopt) {
  ChecklistItem step;
  step.id = id;
  step.text = id;
  step.parentId = std::move(parent);
  return step;
}

// "A", "B>A" (B under A), … for compact expectations.
QStringList nestingShape(const QList<ChecklistItem>& items) {
  QStringList out;
  for (const ChecklistItem& item : items) {
    out << (item.parentId ? item.id + QLatin1Char('>') + *item.parentId : item.id);
  }
  return out;
}

// Blank text gives an empty optional rather than an unchanged list. Real text goes last without a
// parent, even though the list ends with a sub-step of A.
TEST(ChecklistEditsTest, AddingTrimsAppendsATopLevelStepAndIgnoresBlankText) {
  const QList<ChecklistItem> items{checklistStep("A"), checklistStep("B", "A")};
  EXPECT_FALSE(withStepAdded(items, "   ", "new"));
  EXPECT_FALSE(withStepAdded(items, "", "new"));
  const auto added = withStepAdded(items, " x ", "new");
  ASSERT_TRUE(added);
  EXPECT_EQ(nestingShape(*added), (QStringList{"A", "B>A", "new"}));
  const ChecklistItem& step = added->last();
  EXPECT_EQ(step.text, "x");
  EXPECT_FALSE(step.done);
  EXPECT_EQ(step.effort, TaskEffort::none);
  EXPECT_FALSE(step.parentId);
  EXPECT_FALSE(step.targetAt);
}

// Sub-steps above are passed over: for C the row above is B, which has a parent, so the target is
// A. For D the row above is C, itself top-level, so C wins over the farther A.
TEST(ChecklistEditsTest, IndentTargetIsTheNearestTopLevelStepAbove) {
  const QList<ChecklistItem> items{checklistStep("A"), checklistStep("B", "A"), checklistStep("C"),
                                   checklistStep("D")};
  EXPECT_FALSE(indentTargetFor(items, "A"));  // the first step never nests
  EXPECT_FALSE(indentTargetFor(items, "B"));  // a sub-step offers "Move out" instead
  EXPECT_EQ(indentTargetFor(items, "C"), "A");
  EXPECT_EQ(indentTargetFor(items, "D"), "C");
  EXPECT_FALSE(indentTargetFor(items, "missing"));
  EXPECT_EQ(indentTargetFor({checklistStep("A"), checklistStep("B")}, "B"), "A");
}

TEST(ChecklistEditsTest, NestingMovesAndDeletesKeepOneLevel) {
  const QList<ChecklistItem> abc{checklistStep("A"), checklistStep("B", "A"),
                                 checklistStep("C", "A")};
  // Left in place, a top-level B would stand between A and its sub-step C. It moves behind A's
  // last sub-step instead.
  EXPECT_EQ(nestingShape(withStepMovedOut(abc, "B")), (QStringList{"A", "C>A", "B"}));
  // Deleting a parent keeps its sub-steps and clears their parentId, which would otherwise name an
  // id no longer in the list.
  EXPECT_EQ(nestingShape(withStepDeleted(abc, "A")), (QStringList{"B", "C"}));

  const QList<ChecklistItem> abThenC{checklistStep("A"), checklistStep("B", "A"),
                                     checklistStep("C")};
  EXPECT_EQ(nestingShape(withStepIndented(abThenC, "C")), (QStringList{"A", "B>A", "C>A"}));

  // A step with sub-steps nested itself: its sub-steps become top-level steps.
  const QList<ChecklistItem> withChildren{checklistStep("A"), checklistStep("C"),
                                          checklistStep("D", "C"), checklistStep("E", "C")};
  EXPECT_EQ(nestingShape(withStepIndented(withChildren, "C")), (QStringList{"A", "C>A", "D", "E"}));
  // The first step has no target: nothing changes.
  EXPECT_EQ(nestingShape(withStepIndented(withChildren, "A")), nestingShape(withChildren));
}

TEST(ChecklistEditsTest, EffortCyclesBackToNoneAfterFourPresses) {
  ChecklistItem step = checklistStep("A");
  QList<TaskEffort> seen;
  for (int press = 0; press < 4; ++press) {
    step = withNextEffort(step);
    seen << step.effort;
  }
  EXPECT_EQ(seen, (QList<TaskEffort>{TaskEffort::low, TaskEffort::medium, TaskEffort::high,
                                     TaskEffort::none}));
  // The step is still not done after the effort presses, so one toggle sets the flag and two
  // restore it.
  EXPECT_TRUE(withDoneToggled(step).done);
  EXPECT_FALSE(withDoneToggled(withDoneToggled(step)).done);
}

// The picked value is a bare time, so its date comes from the span: it takes the day on which it
// falls between start and end, and a time outside the span moves to one of its edges.
TEST(ChecklistEditsTest, CheckpointsLandInsideTheTasksSpan) {
  const QDate day(2025, 6, 10);
  struct Case {
    QTime start;
    QDateTime end;
    QTime picked;
    QDateTime expected;
  };
  const QList<Case> cases{
      // 22:00 to 01:00: after midnight goes to the next day, before the start to the start.
      {QTime(22, 0), QDateTime(day.addDays(1), QTime(1, 0)), QTime(0, 30),
       QDateTime(day.addDays(1), QTime(0, 30))},
      {QTime(22, 0), QDateTime(day.addDays(1), QTime(1, 0)), QTime(12, 0),
       QDateTime(day, QTime(22, 0))},
      {QTime(22, 0), QDateTime(day.addDays(1), QTime(1, 0)), QTime(23, 15),
       QDateTime(day, QTime(23, 15))},
      // 09:00 to 10:00: after the end is held at the end.
      {QTime(9, 0), QDateTime(day, QTime(10, 0)), QTime(11, 0), QDateTime(day, QTime(10, 0))},
      {QTime(9, 0), QDateTime(day, QTime(10, 0)), QTime(9, 40), QDateTime(day, QTime(9, 40))},
      {QTime(9, 0), QDateTime(day, QTime(10, 0)), QTime(9, 0), QDateTime(day, QTime(9, 0))},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(checkpointFor(c.picked, QDateTime(day, c.start), c.end), c.expected)
        << c.picked.toString().toStdString();
  }
}

TEST(ChecklistEditsTest, ACheckpointAcrossTheSpringClockChangeKeepsThePickedTime) {
  // Set before the first QDateTime below, because those are local times and take their offset from
  // the current zone.
  testing::ScopedTimeZone berlin("Europe/Berlin");
  // The clocks jump from 02:00 to 03:00 on 2025-03-30: 24 hours after 03:30 the day before is
  // 04:30, past the end; the next calendar day at 03:30 is inside the span.
  const QDateTime start(QDate(2025, 3, 29), QTime(22, 0));
  const QDateTime end(QDate(2025, 3, 30), QTime(4, 0));
  const QDateTime stored = checkpointFor(QTime(3, 30), start, end);
  EXPECT_EQ(stored.date(), QDate(2025, 3, 30));
  EXPECT_EQ(stored.time(), QTime(3, 30));
  // By the wall clock 22:00 to 03:30 is five and a half hours, but one hour is skipped that night,
  // so 4.5 hours, or 16,200 seconds, really pass.
  EXPECT_EQ(start.secsTo(stored), 4 * 3600 + 30 * 60);

  // And in autumn, when 02:00 to 03:00 comes twice, 02:30 the next day is still 02:30.
  const QDateTime autumnStart(QDate(2025, 10, 25), QTime(23, 0));
  const QDateTime autumnEnd(QDate(2025, 10, 26), QTime(5, 0));
  // 24 hours after 04:30 on 25 October would read 03:30, still inside the span, so the end would
  // not hide the error. Counting by calendar day gives 04:30.
  const QDateTime autumn = checkpointFor(QTime(4, 30), autumnStart, autumnEnd);
  EXPECT_EQ(autumn, QDateTime(QDate(2025, 10, 26), QTime(4, 30)));
}

TEST(ChecklistEditsTest, ProgressCountsEveryStepAndSubStep) {
  QList<ChecklistItem> items{checklistStep("A"), checklistStep("B", "A"), checklistStep("C")};
  EXPECT_TRUE(checklistProgress({}).isEmpty());
  EXPECT_EQ(checklistProgress(items).countText(), "0 / 3 done");
  for (ChecklistItem& item : items) item.done = true;
  const ChecklistProgress all = checklistProgress(items);
  EXPECT_TRUE(all.isComplete());
  EXPECT_DOUBLE_EQ(all.share(), 1.0);
  EXPECT_EQ(all.countText(), "3 / 3 done");
  items[1].done = false;
  EXPECT_FALSE(checklistProgress(items).isComplete());
}

TEST(TaskPastTest, WordCountsAndHistoryLines) {
  EXPECT_EQ(versionWordsText("one"), "1 word");
  EXPECT_EQ(versionWordsText(""), "0 words");
  EXPECT_EQ(versionWordsText("  \n\t "), "0 words");
  // A run of blanks is one break, and the no-break space separates words too: two, words, and,
  // more.
  EXPECT_EQ(versionWordsText(" two\n\n words\tand\u00a0more "), "4 words");

  EXPECT_EQ(historyEventLabel(HistoryEventType::titleChanged), "renamed to");
  EXPECT_EQ(historyEventLabel(HistoryEventType::ratingSet), "rated");
  EXPECT_EQ(historyEventLabel(HistoryEventType::colorChanged), "recolored");

  const QDateTime at(QDate(2025, 3, 5), QTime(9, 30));
  const QList<HistoryEvent> events{{at, HistoryEventType::created, {}},
                                   {at.addSecs(3600), HistoryEventType::titleChanged, "Plan"}};
  const QList<HistoryLogLine> lines = historyLogLines(events);
  ASSERT_EQ(lines.size(), 2);
  EXPECT_EQ(lines[0].time + lines[0].what, "Mar 5, 10:30  renamed to  Plan");
  EXPECT_EQ(lines[1].time + lines[1].what, "Mar 5, 09:30  created");
}

}  // namespace
}  // namespace nolvex
