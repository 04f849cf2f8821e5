/*
 * Follows a recap from the choice of highlights through the card's layout to the sheet that shows
 * and saves it. The plain rules come first, on HighlightPick and the card's functions with
 * hand-made recaps; the dialog and the sheet are then driven with real widgets, clicks and the
 * event loop. The sheet loads its recap asynchronously, so a test waits with pumpUntil for the
 * expected recap before it reads it. Two fixtures open the sheet, one on an empty planner and one
 * on five finished tasks.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

#include "core/Ids.h"
#include "data/AppDatabase.h"
#include "data/DatabaseProvider.h"
#include "models/task/CompletedSegment.h"
#include "models/task/FreshTask.h"
#include "support/AppFixture.h"
#include "support/EventLoopWait.h"
#include "support/FakeFilePicker.h"
#include "widgets/share/CardExport.h"
#include "widgets/share/CardSaveButton.h"
#include "widgets/share/CardSheetParts.h"
#include "widgets/share/HighlightPickerDialog.h"
#include "widgets/share/RecapCard.h"
#include "widgets/share/RecapSheet.h"

namespace nolvex {
namespace {

// The id doubles as the title, so labels can be traced back to tasks; no worked time is set, which
// leaves the times equal.
TaskBlock pickTask(const QString& id) {
  TaskBlock task;
  task.id = id;
  task.title = id;
  return task;
}

TEST(HighlightPickTest, AtMostFourPickedAndPickedOnesListedFirst) {
  std::vector<TaskBlock> choices;
  for (const char* id : {"a", "b", "c", "d", "e", "f"}) choices.push_back(pickTask(id));
  // zz is not among the choices and is dropped, while the two known ids keep the order given.
  HighlightPick pick(choices, {"e", "zz", "b"});
  EXPECT_EQ(pick.picked(), (QStringList{"e", "b"}));
  // Picked ones first; equal logged times keep the choices' order.
  EXPECT_EQ(pick.order()[0]->id, "b");
  EXPECT_EQ(pick.order()[1]->id, "e");
  EXPECT_TRUE(pick.toggle("a"));
  EXPECT_TRUE(pick.toggle("f"));
  EXPECT_FALSE(pick.canToggle("c"));
  EXPECT_FALSE(pick.toggle("c"));
  EXPECT_EQ(pick.picked(), (QStringList{"e", "b", "a", "f"}));
  // Letting a picked task go works at the limit of four too, and frees a place for c.
  EXPECT_TRUE(pick.toggle("b"));
  EXPECT_TRUE(pick.canToggle("c"));
  std::vector<QString> shown;
  for (const TaskBlock* task : pick.order()) shown.push_back(task->id);
  // The picks are now e, a, f, but the listing shows a, e, f: ties follow the choices, not the
  // order of the taps.
  EXPECT_EQ(shown, (std::vector<QString>{"a", "e", "f", "b", "c", "d"}));
}

TEST(RecapCardTest, GridSquaresFlowSevenToALine) {
  const std::vector<QRectF> week = recapGridSquares(7);
  ASSERT_EQ(week.size(), 7u);
  EXPECT_EQ(week.back(), QRectF(96, 0, 12, 12));
  const std::vector<QRectF> month = recapGridSquares(30);
  EXPECT_EQ(month[28], QRectF(0, 64, 12, 12));
  EXPECT_EQ(month[29], QRectF(16, 64, 12, 12));
  // A cell without a value is fainter than one whose value is 0, so the two can be told apart.
  EXPECT_DOUBLE_EQ(recapGridOpacity(std::nullopt), 0.10);
  EXPECT_DOUBLE_EQ(recapGridOpacity(0.0), 0.22);
  EXPECT_DOUBLE_EQ(recapGridOpacity(1.0), 0.92);
}

TEST(RecapCardTest, GridShowsOnlyOnAPosterOfSeveralDays) {
  struct Case {
    const char* name;
    RecapPeriod period;
    int cells;
    RecapTemplate layout;
    bool grid;
  };
  const Case cases[] = {
      {"week poster", RecapPeriod::week, 7, RecapTemplate::poster, true},
      {"day poster", RecapPeriod::day, 1, RecapTemplate::poster, false},
      {"week stacked", RecapPeriod::week, 7, RecapTemplate::stack, false},
  };
  for (const Case& c : cases) {
    Recap recap;
    recap.period = c.period;
    // Full cells have an opacity of 0.92, about 235 of 255, well over the 200 asked for below.
    recap.cells.assign(static_cast<std::size_t>(c.cells), RecapCell{1.0});
    const CardLook look{CardTransparentBackground{}, Qt::red, Qt::blue, CardMarkScope{false},
                        nullptr};
    QImage card(kCardSize.toSize(), QImage::Format_ARGB32_Premultiplied);
    card.fill(Qt::transparent);
    {
      QPainter painter(&card);
      paintRecapCard(painter, recap, look, c.layout);
    }
    // Without the signature the grid's line sits 18 above the content's foot, at the left.
    const QRgb square = card.pixel(48 + 6, 588 - 18 - 6);
    // The point (54, 564) is the middle of the first square, 6 from its left and lower edges.
    EXPECT_EQ(qAlpha(square) > 200, c.grid) << c.name;
  }
}

TEST(RecapCardTest, LayoutsShowTheirShareOfTheFigures) {
  struct Case {
    const char* name;
    int highlights;
    RecapTemplate layout;
    bool hero;
    std::vector<QString> row;
    std::vector<QString> stacked;
  };
  const Case cases[] = {
      {"poster of one", 1, RecapTemplate::poster, true, {}, {}},
      {"poster of four", 4, RecapTemplate::poster, true, {"T1", "T2", "T3"}, {}},
      {"stacked of four", 4, RecapTemplate::stack, false, {}, {"T0", "T1", "T2"}},
      {"poster of none", 0, RecapTemplate::poster, false, {}, {}},
  };
  for (const Case& c : cases) {
    Recap recap;
    recap.cells.assign(7, RecapCell{});
    // The titles t0 to t3 come back as labels in capitals. A poster takes T0 as its hero and the
    // next three as its row; the stacked card has no hero and lists the first three.
    for (int i = 0; i < c.highlights; ++i) recap.highlights.push_back(pickTask(QStringLiteral("t%1").arg(i)));
    const RecapCardContent content = recapCardContent(recap, c.layout);
    EXPECT_EQ(content.hero.has_value(), c.hero) << c.name;
    std::vector<QString> row;
    for (const RecapFigure& figure : content.row) row.push_back(figure.label);
    std::vector<QString> stacked;
    for (const RecapFigure& figure : content.stacked) stacked.push_back(figure.label);
    EXPECT_EQ(row, c.row) << c.name;
    EXPECT_EQ(stacked, c.stacked) << c.name;
    EXPECT_EQ(content.grid, c.layout == RecapTemplate::poster) << c.name;
  }
}

class HighlightPickerDialogTest : public testing::AppFixture {};

TEST_F(HighlightPickerDialogTest, DimmedRowsIgnoreTapsAndDoneAnswersThePicks) {
  std::vector<TaskBlock> choices;
  for (const char* id : {"a", "b", "c", "d", "e"}) choices.push_back(pickTask(id));
  HighlightPickerDialog dialog(container(), choices, {"a", "b", "c", "d"});
  dialog.resize(380, 520);
  dialog.show();
  testing::drainEvents();
  // Looks the row up anew at each use, as a tap changes the order of the rows.
  const auto rowOf = [&dialog](const QString& id) -> QWidget* {
    for (QWidget* row : dialog.findChildren<QWidget*>(QStringLiteral("HighlightRow"))) {
      if (row->property("taskId").toString() == id) return row;
    }
    return nullptr;
  };
  ASSERT_NE(rowOf("e"), nullptr);
  EXPECT_FALSE(rowOf("e")->isEnabled());
  EXPECT_TRUE(rowOf("a")->isEnabled());
  // A tap on the dimmed row does nothing; on a picked one it lets the task go.
  for (const char* id : {"e", "b"}) {
    QWidget* row = rowOf(id);
    const QPointF at(row->width() / 2.0, row->height() / 2.0);
    QMouseEvent press(QEvent::MouseButtonPress, at, row->mapToGlobal(at), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, at, row->mapToGlobal(at), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    // sendEvent goes straight to the row, past the search for a widget under the mouse, so the
    // dimmed row has to turn the tap down itself.
    QApplication::sendEvent(row, &press);
    QApplication::sendEvent(row, &release);
    testing::drainEvents();
  }
  EXPECT_EQ(dialog.pick().picked(), (QStringList{"a", "c", "d"}));
  EXPECT_TRUE(rowOf("e")->isEnabled());
  // The picked ones stand first.
  EXPECT_EQ(dialog.rowIds().mid(0, 3), (QStringList{"a", "c", "d"}));

  for (const char* id : {"a", "c", "d"}) dialog.tapRow(id);
  // Starts filled, because an empty answer is the expected one and must differ from no answer.
  QStringList answered{"not answered"};
  QObject::connect(&dialog, &HighlightPickerDialog::done,
                   [&answered](const QStringList& picked) { answered = picked; });
  for (QPushButton* button : dialog.findChildren<QPushButton*>()) {
    if (button->text() == "Done") button->click();
  }
  EXPECT_TRUE(answered.isEmpty());
}

class RecapSheetTest : public testing::AppFixture {
 protected:
  RecapSheetTest() : picker_(testing::installFakeFilePicker(container())) {
    window_.resize(900, 1100);
    sheet_ = new RecapSheet(container(), &window_);
    // A fatal ASSERT cannot be used in a constructor, so EXPECT reports a first recap that does
    // not arrive in time.
    EXPECT_TRUE(testing::pumpUntil([this] { return sheet_->recap().has_value(); }));
  }

  QWidget window_;
  std::shared_ptr<testing::FakeFilePicker> picker_;
  RecapSheet* sheet_;
};

TEST_F(RecapSheetTest, OpensOnThisWeekAsAPosterWithTheMark) {
  EXPECT_EQ(sheet_->period(), RecapPeriod::week);
  EXPECT_EQ(sheet_->layoutLabel()->text(), "Poster");
  EXPECT_TRUE(sheet_->markSwitch()->isChecked());
  EXPECT_EQ(sheet_->periodChip(RecapPeriod::week)->text(), "This week");
  // Nothing was finished in the empty planner: no highlight button.
  EXPECT_TRUE(sheet_->recap()->finishedTasks.empty());
  EXPECT_TRUE(sheet_->highlightButton()->isHidden());
}

TEST_F(RecapSheetTest, ArrowsWrapAroundTheLayouts) {
  sheet_->stepLayout(false);
  EXPECT_EQ(sheet_->layoutLabel()->text(), "Stacked");
  sheet_->stepLayout(true);
  EXPECT_EQ(sheet_->layoutLabel()->text(), "Poster");
  sheet_->stepLayout(true);
  sheet_->stepLayout(true);
  EXPECT_EQ(sheet_->layout(), RecapTemplate::poster);
}

TEST_F(RecapSheetTest, OnlyAnotherPeriodReloadsAndDropsThePicks) {
  const int loads = sheet_->loads();
  // An empty list is a decision to show no highlights and counts as picks, unlike an absent list,
  // which leaves the choice to the sheet.
  sheet_->setPicked(QStringList{});
  EXPECT_EQ(sheet_->loads(), loads + 1);
  // The period already shown is ignored: no load, and the picks stay.
  sheet_->periodChip(RecapPeriod::week)->click();
  EXPECT_EQ(sheet_->loads(), loads + 1);
  EXPECT_TRUE(sheet_->pickedIds().has_value());
  sheet_->periodChip(RecapPeriod::month)->click();
  EXPECT_EQ(sheet_->loads(), loads + 2);
  EXPECT_FALSE(sheet_->pickedIds().has_value());
  // The load is counted at once, but the recap of the month arrives later.
  ASSERT_TRUE(testing::pumpUntil([this] {
    return sheet_->recap() && sheet_->recap()->period == RecapPeriod::month;
  }));
}

TEST_F(RecapSheetTest, SaveRunsOnceUnderTheRecapName) {
  picker_->saveAnswer = root() + QStringLiteral("/recap.png");
  sheet_->saveButton()->click();
  // The second click falls into a running save and must not open another dialog.
  sheet_->saveButton()->click();
  ASSERT_TRUE(testing::pumpUntil([this] { return !sheet_->saveButton()->isSaving(); }));
  ASSERT_EQ(picker_->saveRequests.size(), 1u);
  EXPECT_EQ(picker_->saveRequests[0].title, "Save recap image");
  EXPECT_TRUE(picker_->saveRequests[0].suggestedName.startsWith("nolvex-recap-"));
  EXPECT_EQ(QImage(picker_->saveAnswer).size(), QSize(1080, 1920));
}

TEST_F(RecapSheetTest, OnlyTheLatestRequestedRecapIsShown) {
  int shown = 0;
  // Connected after the fixture has waited for the first recap, so the count starts with the two
  // clicks.
  QObject::connect(sheet_, &RecapSheet::recapShown, [&shown] { ++shown; });
  sheet_->periodChip(RecapPeriod::month)->click();
  sheet_->periodChip(RecapPeriod::day)->click();
  ASSERT_TRUE(testing::pumpUntil([this] { return sheet_->recap()->period == RecapPeriod::day; }));
  // Gives a late result for the month the chance to arrive and spoil the count.
  testing::drainEvents();
  EXPECT_EQ(shown, 1);
}

// A week with five tasks finished, each worked for a different time.
class RecapSheetWithTasksTest : public testing::AppFixture {
 protected:
  RecapSheetWithTasksTest() {
    const QDateTime now = clock().now();
    for (int i = 0; i < 5; ++i) {
      // Task i ends i + 1 days ago after an hour: task 0 a day ago, task 4 five days ago.
      const QDateTime start = now.addDays(-1 - i).addSecs(-3600);
      TaskBlock row = freshTask({.id = newId(), .start = start, .end = start.addSecs(3600),
                                 .trackId = QStringLiteral("default"), .at = start});
      row.title = QStringLiteral("Task %1").arg(i);
      row.state = QStringLiteral("completed");
      // The worked time grows from 600 seconds for task 0 to 3000 for task 4, inside the hour of
      // the block, so no two tasks tie.
      row.completedSegmentsJson = encodeCompletedSegments({{start, start.addSecs(600 * (i + 1))}});
      // The rows must be stored before the sheet is built, as its first load reads them.
      EXPECT_TRUE(container().read(databaseProvider)->upsertBlock(row.toCompanion()));
    }
    window_.resize(900, 1100);
    sheet_ = new RecapSheet(container(), &window_);
    EXPECT_TRUE(testing::pumpUntil([this] { return sheet_->recap().has_value(); }));
  }

  QWidget window_;
  RecapSheet* sheet_;
};

TEST_F(RecapSheetWithTasksTest, HighlightButtonFollowsThePicks) {
  ASSERT_EQ(sheet_->recap()->finishedTasks.size(), 5u);
  EXPECT_FALSE(sheet_->highlightButton()->isHidden());
  // Five tasks are finished, yet four are highlighted unasked, the same limit as for picking by
  // hand.
  EXPECT_EQ(sheet_->highlightButton()->text(), "Flexing 4 of 4");
  // "Done" with nothing ticked: the general figures and the invitation to choose.
  sheet_->setPicked(QStringList{});
  // Right after setPicked the sheet may still hold the old recap, so the wait looks at the
  // highlights and not at whether a recap exists.
  ASSERT_TRUE(testing::pumpUntil([this] { return sheet_->recap()->highlights.empty(); }));
  EXPECT_EQ(sheet_->highlightButton()->text(), "Choose what to flex");
  // Another period brings the automatic highlights back.
  sheet_->periodChip(RecapPeriod::month)->click();
  ASSERT_TRUE(testing::pumpUntil([this] { return !sheet_->recap()->highlights.empty(); }));
  EXPECT_FALSE(sheet_->pickedIds().has_value());
}

}  // namespace
}  // namespace nolvex
