/*
 * Opens the popovers of the page block toolbar and checks that a choice reaches the handle's
 * callback while the popover stays open. Each test fills a handle with a value and a callback that
 * records its calls, shows a row for it, clicks the button and works inside the popover. The
 * handle is not changed in answer to a choice, so marks that move afterwards come from the
 * popover's own state. Popovers are searched for in the fixture's window, which is the parent of
 * the row.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QPointer>

#include "PointerInput.h"
#include "RowLookup.h"
#include "core/cells/Container.h"
#include "support/AppFixture.h"
#include "theme/ThemeColors.h"
#include "widgets/common/ColorWheel.h"
#include "widgets/common/toolbar/AbovePopover.h"
#include "widgets/toolbar/ChartSource.h"
#include "widgets/toolbar/FrameFill.h"
#include "widgets/toolbar/PageBlockTools.h"
#include "widgets/toolbar/PopoverAction.h"
#include "widgets/toolbar/PopoverChoiceRow.h"
#include "widgets/toolbar/QuestionTypeChoice.h"
#include "widgets/toolbar/TableSort.h"
#include "widgets/toolbar/ToolbarPill.h"

namespace nolvex {
namespace {

using testing::drainEvents;
using testing::toolTipped;

// The texts come in findChildren order, which follows the order of the child widgets. The sort
// test relies on this when it reads the heading and the column names by index.
QStringList popoverLabelTexts(const QWidget& root) {
  QStringList texts;
  for (QLabel* label : root.findChildren<QLabel*>()) texts << label->text();
  return texts;
}

// The row sits at the bottom of a wide window, so its popovers open above it.
class PageBlockPopoversTest : public testing::AppFixture {
 protected:
  PageBlockPopoversTest() {
    window_.resize(1360, 700);
    window_.show();
  }
  // Runs before window_ is destroyed. Deleting a child widget takes it off its parent's list, so
  // the window does not delete it a second time.
  ~PageBlockPopoversTest() override { delete row_; }

  // Holds only what every handle here needs. A test adds the value and the callback of the tool it
  // wants, since the row leaves a tool out when either is missing.
  PageBlockToolbarController handleFor(PageBlockKind kind) {
    PageBlockToolbarController h;
    h.owner = OwnerToken::make();
    h.kind = kind;
    h.deselect = [] {};
    return h;
  }
  PageBlockTools& show(const PageBlockToolbarController& h) {
    delete row_;
    row_ = new PageBlockTools(container(), h, &window_);
    // With the window 700 high, placing the row at y = 620 leaves 620 pixels above it for the
    // popover.
    row_->move(0, 620);
    row_->show();
    drainEvents();
    return *row_;
  }
  // Gives null if the click opened no popover of this type. It can also find one that was already
  // open, so the button should be clicked from a closed state.
  template <class Popover>
  Popover* openedBy(QAbstractButton* button) {
    button->click();
    drainEvents();
    return window_.findChild<Popover*>();
  }
  // Climbs from the content to the AbovePopover around it, beginning with the widget itself. It
  // returns null at the top of the tree, and the callers use the result unchecked, so the content
  // must sit in such a popover.
  AbovePopover* popoverHolding(QWidget* content) {
    for (QWidget* w = content; w; w = w->parentWidget()) {
      if (auto* popover = qobject_cast<AbovePopover*>(w)) return popover;
    }
    return nullptr;
  }

  QWidget window_;
  PageBlockTools* row_ = nullptr;
};

TEST_F(PageBlockPopoversTest, FillTriesColoursOneSetFrameEachAndStaysOpen) {
  std::vector<PageFrame> frames;
  PageBlockToolbarController h = handleFor(PageBlockKind::frame);
  PageFrame frame;
  // A gap other than zero, so that the later check can tell a copied frame with a new fill from
  // one built from scratch.
  frame.gap = 14;
  h.frame = frame;
  h.setFrame = [&](const PageFrame& f) { frames.push_back(f); };
  show(h);
  auto* button = row_->findChild<FrameFillButton*>();
  ASSERT_TRUE(button);
  EXPECT_EQ(button->toolTip(), QString::fromUtf8("No background — tap to add one"));
  auto* popover = openedBy<FrameFillPopover>(button);
  ASSERT_TRUE(popover);
  EXPECT_EQ(popoverHolding(popover)->estimatedHeight(), 300);
  // Without a background the wheel shows the raised colour and "No background" is off.
  EXPECT_EQ(popover->wheel()->hsv(),
            WheelHsv::of(container().read(themeColorsProvider).state().raised));
  EXPECT_FALSE(popover->noBackground()->isEnabled());

  // Both taps land two pixels inside the rim: on a disc 100 wide, 48 pixels right of the centre,
  // then 48 below it. They are a quarter turn apart, so the two fills must differ.
  const QRect disc = popover->wheel()->discRect();
  testing::tap(popover->wheel(), disc.center() + QPoint(disc.width() / 2 - 2, 0));
  testing::tap(popover->wheel(), disc.center() + QPoint(0, disc.height() / 2 - 2));
  ASSERT_EQ(frames.size(), 2u);
  EXPECT_NE(frames[0].fill, 0u);
  EXPECT_NE(frames[1].fill, frames[0].fill);
  EXPECT_EQ(frames[1].gap, 14);
  EXPECT_EQ(popover->fill(), frames[1].fill);
  ASSERT_TRUE(popover->noBackground()->isEnabled());
  popover->noBackground()->click();
  drainEvents();
  ASSERT_EQ(frames.size(), 3u);
  // A fill of 0 means no background, which also turns the "No background" button off again.
  EXPECT_EQ(frames[2].fill, 0u);
  EXPECT_TRUE(window_.findChild<FrameFillPopover*>());
  EXPECT_FALSE(popover->noBackground()->isEnabled());

  frame.fill = 0xFF336699;
  // The handle holds its own copy of the frame, so changing the local one has no effect until it
  // is assigned again and a new row is shown.
  h.frame = frame;
  show(h);
  EXPECT_EQ(row_->findChild<FrameFillButton*>()->toolTip(), "Background colour");
}

TEST_F(PageBlockPopoversTest, SortListsTheColumnsAndSortsWithoutClosing) {
  std::vector<std::pair<int, bool>> sorts;
  PageBlockToolbarController h = handleFor(PageBlockKind::table);
  h.totals = false;
  h.toggleTotals = [] {};
  h.columns = QStringList{"Item", "Cost", "A very long column name that runs past the popover's edge"};
  h.sortRows = [&](int column, bool ascending) { sorts.emplace_back(column, ascending); };
  show(h);
  ToolIcon* sort = toolTipped(*row_, "Sort the rows");
  ASSERT_TRUE(sort);
  auto* popover = openedBy<TableSortPopover>(sort);
  ASSERT_TRUE(popover);
  EXPECT_EQ(popoverHolding(popover)->estimatedHeight(), 172);
  const QStringList texts = popoverLabelTexts(*popover);
  ASSERT_GE(texts.size(), 4);
  EXPECT_EQ(texts[0], "SORT BY");
  EXPECT_EQ(texts[1], "Item");
  EXPECT_EQ(texts[2], "Cost");
  // The long name must end in an ellipsis character, which shows that it was shortened to fit and
  // not left to run over the edge.
  EXPECT_TRUE(texts[3].endsWith(QChar(0x2026)));
  QList<ToolIcon*> largest;
  for (ToolIcon* icon : popover->findChildren<ToolIcon*>()) {
    if (icon->options().tooltip == "Largest first") largest << icon;
  }
  ASSERT_EQ(largest.size(), 3);
  // There is one "Largest first" button per column, so index 1 belongs to "Cost". The next line
  // takes the first "Smallest first", that of "Item". Hence the expected pairs {1, false} and {0,
  // true}.
  largest[1]->click();
  toolTipped(*popover, "Smallest first")->click();
  drainEvents();
  EXPECT_EQ(sorts, (std::vector<std::pair<int, bool>>{{1, false}, {0, true}}));
  EXPECT_TRUE(window_.findChild<TableSortPopover*>());
}

TEST_F(PageBlockPopoversTest, QuestionChipAndPopoverMarkTheChosenTypeAtOnce) {
  std::vector<QuestionType> chosen;
  PageBlockToolbarController h = handleFor(PageBlockKind::question);
  h.questionType = QuestionType::text;
  h.setQuestionType = [&](QuestionType t) { chosen.push_back(t); };
  show(h);
  auto* button = row_->findChild<QuestionTypeButton*>();
  ASSERT_TRUE(button);
  EXPECT_EQ(button->chip()->text(), "Short answer");
  EXPECT_EQ(button->chip()->icon(), QuestionTypeX::icon(QuestionType::text));
  EXPECT_EQ(button->chip()->toolTip(), "Answer: Short answer");
  auto* popover = openedBy<QuestionTypePopover>(button->chip());
  ASSERT_TRUE(popover);
  EXPECT_EQ(popoverHolding(popover)->estimatedHeight(), 294);
  EXPECT_TRUE(popoverLabelTexts(*popover).contains("ANSWERED WITH"));
  QStringList labels;
  for (PopoverChoiceRow* row : popover->rows()) labels << row->text();
  EXPECT_EQ(labels, QStringList({"Short answer", "Long answer", "Number", "Date", "Pick one",
                                 "Pick any", "Yes or no"}));
  EXPECT_TRUE(popover->rows()[0]->isChosen());
  popover->rows()[5]->click();
  drainEvents();
  EXPECT_EQ(chosen, std::vector<QuestionType>{QuestionType::checkboxes});
  // The handle still says text, so the mark can only have moved because the popover updates itself
  // on the click. Only row 5, "Pick any", may be marked.
  for (std::size_t i = 0; i < popover->rows().size(); ++i) {
    EXPECT_EQ(popover->rows()[i]->isChosen(), i == 5) << i;
  }
  EXPECT_TRUE(window_.findChild<QuestionTypePopover*>());
}

TEST_F(PageBlockPopoversTest, ChartSourceLinksUnlinksAndForgetsAVanishedTable) {
  std::vector<QString> sources;
  PageBlockToolbarController h = handleFor(PageBlockKind::chart);
  h.tables = std::vector<PageTableRef>{{"t1", "Costs"}, {"t2", "Hours"}};
  h.setSource = [&](const QString& id) { sources.push_back(id); };

  struct Case {
    const char* sourceId;
    const char* tooltip;
    bool active;
  };
  // An id that matches neither t1 nor t2 is shown like a chart with no source: same tooltip,
  // button not active. Only an id found in the list counts as linked.
  for (const Case& c : std::vector<Case>{{"gone", "Take the numbers from a table instead", false},
                                         {"", "Take the numbers from a table instead", false},
                                         {"t2", "Reading from a table — tap to change", true}}) {
    h.sourceId = QString::fromUtf8(c.sourceId);
    show(h);
    auto* button = row_->findChild<ChartSourceButton*>();
    ASSERT_TRUE(button) << c.sourceId;
    EXPECT_EQ(button->button()->options().tooltip, QString::fromUtf8(c.tooltip)) << c.sourceId;
    EXPECT_EQ(button->button()->options().active, c.active) << c.sourceId;
  }

  // A table that is gone: nothing is marked, but the chart still has a source to drop.
  h.sourceId = QStringLiteral("gone");
  show(h);
  auto* popover = openedBy<ChartSourcePopover>(row_->findChild<ChartSourceButton*>()->button());
  ASSERT_TRUE(popover);
  EXPECT_EQ(popoverHolding(popover)->estimatedHeight(), 128);
  EXPECT_TRUE(popoverLabelTexts(*popover).contains("NUMBERS FROM"));
  for (PopoverChoiceRow* row : popover->rows()) EXPECT_FALSE(row->isChosen());
  EXPECT_TRUE(popover->ownNumbers()->isEnabled());
  popover->rows()[0]->click();
  // The handle still names the vanished table here, so the mark shows the popover's own record of
  // the click. Dropping the source then clears both rows and disables the button.
  EXPECT_TRUE(popover->rows()[0]->isChosen());
  EXPECT_FALSE(popover->rows()[1]->isChosen());
  popover->ownNumbers()->click();
  drainEvents();
  EXPECT_EQ(sources, (std::vector<QString>{"t1", ""}));
  EXPECT_FALSE(popover->ownNumbers()->isEnabled());
  for (PopoverChoiceRow* row : popover->rows()) EXPECT_FALSE(row->isChosen());
  EXPECT_TRUE(window_.findChild<ChartSourcePopover*>());
}

}  // namespace
}  // namespace nolvex
