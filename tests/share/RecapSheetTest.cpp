#include <gtest/gtest.h>

#include <QLabel>
#include <QPainter>
#include <QPushButton>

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

TaskBlock pickTask(const QString& id) {
  TaskBlock task;
  task.id = id;
  task.title = id;
  return task;
}

TEST(HighlightPickTest, AtMostFourPickedAndPickedOnesListedFirst) {
  std::vector<TaskBlock> choices;
  for (const char* id : {"a", "b", "c", "d", "e", "f"}) choices.push_back(pickTask(id));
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
  EXPECT_TRUE(pick.toggle("b"));
  EXPECT_TRUE(pick.canToggle("c"));
  std::vector<QString> shown;
  for (const TaskBlock* task : pick.order()) shown.push_back(task->id);
  EXPECT_EQ(shown, (std::vector<QString>{"a", "e", "f", "b", "c", "d"}));
}

TEST(RecapCardTest, GridSquaresFlowSevenToALine) {
  const std::vector<QRectF> week = recapGridSquares(7);
  ASSERT_EQ(week.size(), 7u);
  EXPECT_EQ(week.back(), QRectF(96, 0, 12, 12));
  const std::vector<QRectF> month = recapGridSquares(30);
  EXPECT_EQ(month[28], QRectF(0, 64, 12, 12));
  EXPECT_EQ(month[29], QRectF(16, 64, 12, 12));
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
    EXPECT_EQ(qAlpha(square) > 200, c.grid) << c.name;
  }
}

class RecapSheetTest : public testing::AppFixture {
 protected:
  RecapSheetTest() : picker_(testing::installFakeFilePicker(container())) {
    window_.resize(900, 1100);
    sheet_ = new RecapSheet(container(), &window_);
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
  sheet_->setPicked(QStringList{});
  EXPECT_EQ(sheet_->loads(), loads + 1);
  sheet_->periodChip(RecapPeriod::week)->click();
  EXPECT_EQ(sheet_->loads(), loads + 1);
  EXPECT_TRUE(sheet_->pickedIds().has_value());
  sheet_->periodChip(RecapPeriod::month)->click();
  EXPECT_EQ(sheet_->loads(), loads + 2);
  EXPECT_FALSE(sheet_->pickedIds().has_value());
  ASSERT_TRUE(testing::pumpUntil([this] {
    return sheet_->recap() && sheet_->recap()->period == RecapPeriod::month;
  }));
}

TEST_F(RecapSheetTest, SaveRunsOnceUnderTheRecapName) {
  picker_->saveAnswer = root() + QStringLiteral("/recap.png");
  sheet_->saveButton()->click();
  sheet_->saveButton()->click();
  ASSERT_TRUE(testing::pumpUntil([this] { return !sheet_->saveButton()->isSaving(); }));
  ASSERT_EQ(picker_->saveRequests.size(), 1u);
  EXPECT_EQ(picker_->saveRequests[0].title, "Save recap image");
  EXPECT_TRUE(picker_->saveRequests[0].suggestedName.startsWith("nolvex-recap-"));
  EXPECT_EQ(QImage(picker_->saveAnswer).size(), QSize(1080, 1920));
}

}  // namespace
}  // namespace nolvex
