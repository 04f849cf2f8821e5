/*
 * Tests two toolbar pieces apart from the toolbar that holds them: the timeline tools and the
 * switcher between workspace views. The first fixture clicks buttons and reads the results from
 * container cells, the selection and the task store, with the fixture's clock deciding where a
 * quick-created block begins. The second builds the switcher's menu, triggers its entries and
 * compares rendered pixels with theme colours. In both, the cells hold the state and the widgets
 * reflect it, so the tests check both sides after an action.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QDateTime>
#include <QImage>
#include <QMenu>
#include <cstdlib>

#include "core/cells/Container.h"
#include "state/repository/TaskRepository.h"
#include "state/repository/TaskStore.h"
#include "state/repository/UndoManager.h"
#include "state/shell/Selection.h"
#include "state/shell/WorkspaceCells.h"
#include "state/timeline/TimelineModeCells.h"
#include "state/toolbar/QuickCreate.h"
#include "support/AppFixture.h"
#include "theme/TarpinColors.h"
#include "theme/ThemeCells.h"
#include "theme/ThemeColors.h"
#include "widgets/common/toolbar/ToolIcon.h"
#include "widgets/toolbar/CreateAndFocusButton.h"
#include "widgets/toolbar/TimelineTools.h"
#include "widgets/toolbar/WorkspaceViewSwitcher.h"

namespace nolvex {
namespace {

// The tools are built straight from the container, with no window or toolbar around them, and are
// clicked without being shown.
class TimelineToolsTest : public testing::AppFixture {
 protected:
  TimelineToolsTest() : tools_(container()) {}

  // Finds a button by the tooltip it has at that moment. A button whose tooltip changes with its
  // state must be looked up again under the new text, as the lock test does.
  ToolIcon* button(const QString& tooltip) {
    for (ToolIcon* icon : tools_.findChildren<ToolIcon*>()) {
      if (icon->options().tooltip == tooltip) return icon;
    }
    return nullptr;
  }
  TimelineTool tool() { return container().read(timelineToolProvider); }

  TimelineTools tools_;
};

TEST_F(TimelineToolsTest, ButtonsCarryTheirTooltips) {
  for (const QString& tip :
       {QStringLiteral("Voice"), QString::fromUtf8("Day Plan  \u00B7  Ctrl+P"),
        QStringLiteral("Quotes"), QStringLiteral("Lock timeline"), QStringLiteral("Select"),
        QStringLiteral("Split"), QStringLiteral("Cut"), QStringLiteral("Ping"),
        QStringLiteral("Gaps"), QStringLiteral("Hookwork — select a task first")}) {
    EXPECT_TRUE(button(tip)) << tip.toStdString();
  }
  // This test selects no task, so the button is present but disabled, and its tooltip says what is
  // missing.
  EXPECT_FALSE(button(QStringLiteral("Hookwork — select a task first"))->isEnabled());
  auto* split = tools_.findChild<CreateAndFocusButton*>();
  ASSERT_TRUE(split);
  EXPECT_EQ(split->createHalf()->toolTip(), "Create a 30-minute block starting now");
  EXPECT_EQ(
      split->focusHalf()->toolTip(),
      QString::fromUtf8("Focus session \u2014 pick a length, get sprints and breaks (Ctrl+F)"));
}

TEST_F(TimelineToolsTest, LockSwitchFlipsTheCellAndShowsItsState) {
  button("Lock timeline")->click();
  EXPECT_TRUE(container().read(timelineLockedProvider));
  // One switch carries both texts: after the first click it is found as "Unlock timeline", and
  // after the second as "Lock timeline" again.
  ToolIcon* unlock = button("Unlock timeline");
  ASSERT_TRUE(unlock);
  EXPECT_TRUE(unlock->options().active);
  unlock->click();
  EXPECT_FALSE(container().read(timelineLockedProvider));
  EXPECT_FALSE(button("Lock timeline")->options().active);
}

TEST_F(TimelineToolsTest, PointerToolsToggleAndSelectClearsThePing) {
  button("Cut")->click();
  EXPECT_EQ(tool(), TimelineTool::cut);
  EXPECT_TRUE(button("Cut")->options().active);
  // Clicking the tool already in use returns to select, while clicking a different one, as with
  // Split below, switches straight to it.
  button("Cut")->click();
  EXPECT_EQ(tool(), TimelineTool::select);
  button("Cut")->click();
  button("Split")->click();
  EXPECT_EQ(tool(), TimelineTool::split);
  EXPECT_FALSE(button("Cut")->options().active);

  // Any id will do here, since only the cell is watched. Switching the ping tool on and off leaves
  // the selected ping alone, and it takes a click on Select to clear it.
  container().set(selectedPingIdProvider, std::optional<QString>("p1"));
  button("Ping")->click();
  EXPECT_EQ(tool(), TimelineTool::ping);
  button("Ping")->click();
  EXPECT_EQ(tool(), TimelineTool::select);
  EXPECT_EQ(container().read(selectedPingIdProvider), std::optional<QString>("p1"));

  button("Ping")->click();
  button("Select")->click();
  EXPECT_EQ(tool(), TimelineTool::select);
  EXPECT_FALSE(container().read(selectedPingIdProvider));

  button("Gaps")->click();
  EXPECT_EQ(tool(), TimelineTool::gapFinder);
}

TEST_F(TimelineToolsTest, QuickCreateCrossesMidnightAndSelectsTheNewBlock) {
  // Fifteen minutes before midnight, so a 30-minute block has to end at 00:15 on the next day.
  clock().set(QDateTime(QDate(2025, 6, 12), QTime(23, 45)));
  auto* split = tools_.findChild<CreateAndFocusButton*>();
  split->createHalf()->click();
  const SelectionState& selection = container().read(selectionProvider).state();
  ASSERT_TRUE(selection.isSingle());
  auto block = container().read(taskRepositoryProvider)->tasks().getBlock(*selection.soleId());
  // Two checks in one: that the lookup itself succeeded, and that it found a block.
  ASSERT_TRUE(block && *block);
  EXPECT_EQ((*block)->start, QDateTime(QDate(2025, 6, 12), QTime(23, 45)));
  EXPECT_EQ((*block)->end, QDateTime(QDate(2025, 6, 13), QTime(0, 15)));
  EXPECT_EQ((*block)->title, "");
  EXPECT_EQ((*block)->trackId, "default");
  EXPECT_EQ(container().read(undoManagerProvider).state().undoLabel, "Create block");
  // Creating and selecting the block together leave a single undo step.
  EXPECT_EQ(container().read(undoManagerProvider).undoCount(), 1);
}

TEST_F(TimelineToolsTest, QuickCreateOnABusyLaneStillMakesTheBlockWhereTheRepositoryPlacesIt) {
  TaskStore& tasks = container().read(taskRepositoryProvider)->tasks();
  const QDateTime now = clock().now();
  // Runs from ten minutes ago to an hour ahead, so it covers the whole half hour a new block would
  // take on this track.
  auto busy = tasks.createBlock(now.addSecs(-600), now.addSecs(3600),
                                {.trackId = QStringLiteral("default")});
  ASSERT_TRUE(busy);
  tools_.findChild<CreateAndFocusButton*>()->createHalf()->click();
  const SelectionState& selection = container().read(selectionProvider).state();
  ASSERT_TRUE(selection.isSingle());
  EXPECT_NE(*selection.soleId(), busy->id);
  auto all = tasks.getAllBlocks();
  ASSERT_TRUE(all);
  EXPECT_EQ(all->size(), 2u);
  auto made = tasks.getBlock(*selection.soleId());
  ASSERT_TRUE(made && *made);
  // Only the length is checked, 1800 seconds, because where the block ends up is left to the
  // repository.
  EXPECT_EQ((*made)->start.secsTo((*made)->end), 1800);
}

// The switcher also stands alone here. The tests below build its menu without opening it.
class WorkspaceSwitcherTest : public testing::AppFixture {
 protected:
  WorkspaceSwitcherTest() : switcher_(container()) {}
  WorkspaceViewSwitcher switcher_;
};

TEST_F(WorkspaceSwitcherTest, MenuListsTheViewsWithTheCurrentOneBold) {
  container().set(workspaceViewProvider, WorkspaceView::Table);
  // The menu belongs to the caller, so each test deletes the ones it builds.
  QMenu* menu = switcher_.buildMenu();
  QStringList labels;
  for (QAction* action : menu->actions()) {
    labels << action->text();
    // Compares two truths, so it fails both when Table is not bold and when another entry is.
    EXPECT_EQ(action->font().bold(), action->text() == "Table") << action->text().toStdString();
  }
  EXPECT_EQ(labels, (QStringList{"Timeline", "Board", "Table", "Month", "Gallery"}));
  delete menu;
}

// Pixels of the entry's label (right of its glyph) near the colour wanted.
int labelPixelsNear(QMenu* menu, QAction* action, QColor wanted) {
  const QImage image = menu->grab().toImage();
  // Action geometry is in logical pixels while the image is in device pixels, so each coordinate
  // is scaled. At a ratio of 2, x = 40 is read at 80.
  const qreal ratio = image.devicePixelRatio();
  const QRect entry = menu->actionGeometry(action);
  int count = 0;
  for (int y = entry.top(); y <= entry.bottom(); ++y) {
    // Skips a square as wide as the entry is high, plus 8 pixels, to get past the glyph. For an
    // entry 24 high starting at 0, the scan begins at 32.
    for (int x = entry.left() + entry.height() + 8; x <= entry.right(); ++x) {
      const QColor c = image.pixelColor(int(x * ratio), int(y * ratio));
      // The differences of the three channels are added up. A pixel off by 10 in each gives 30 and
      // counts, one off by 15 in each gives 45 and does not. This lets in slightly blended edges
      // of the letters.
      if (std::abs(c.red() - wanted.red()) + std::abs(c.green() - wanted.green()) +
              std::abs(c.blue() - wanted.blue()) <
          40) {
        ++count;
      }
    }
  }
  return count;
}

TEST_F(WorkspaceSwitcherTest, CurrentEntryIsDrawnInTheAccentOverTheRaisedColour) {
  // A pack whose accent stands apart from its text, so the two can be told apart in pixels.
  container().read(themeChoiceStoreProvider).setThemePackId(QStringLiteral("bunny"));
  testing::drainEvents();
  container().set(workspaceViewProvider, WorkspaceView::Month);
  const TarpinColors& colors = container().read(themeColorsProvider).state();
  const QColor accentSeen = QColor::fromRgba(colors.accent);
  const QColor textSeen = QColor::fromRgba(colors.text);
  // With accent and text more than 120 apart, no pixel can lie within 40 of both, so one pixel
  // cannot count for the two colours in the checks below.
  ASSERT_GT(std::abs(accentSeen.red() - textSeen.red()) +
                std::abs(accentSeen.green() - textSeen.green()) +
                std::abs(accentSeen.blue() - textSeen.blue()),
            120);
  QMenu* menu = switcher_.buildMenu();
  // The menu is not popped up, so its style and size are applied by hand before its entries are
  // measured and drawn.
  menu->ensurePolished();
  menu->adjustSize();
  const QColor accent = QColor::fromRgba(colors.accent);
  const QColor text = QColor::fromRgba(colors.text);
  for (QAction* action : menu->actions()) {
    const bool current = action->text() == "Month";
    // Each entry must show one colour and lack the other: accent for Month, the text colour for
    // the rest.
    EXPECT_EQ(labelPixelsNear(menu, action, accent) > 0, current) << action->text().toStdString();
    EXPECT_EQ(labelPixelsNear(menu, action, text) > 0, !current) << action->text().toStdString();
  }
  // The menu lies on the theme's raised colour (the style lifts it a shade), not the system's.
  const QImage image = menu->grab().toImage();
  // Samples near the right edge of the last entry at mid-height. That entry is Gallery and not the
  // current one, so the spot shows the menu's plain background.
  const QRect last = menu->actionGeometry(menu->actions().last());
  const QColor behind = image.pixelColor(int((last.right() - 2) * image.devicePixelRatio()),
                                         int(last.center().y() * image.devicePixelRatio()));
  const QColor raised = QColor::fromRgba(colors.raised);
  EXPECT_LT(std::abs(behind.red() - raised.red()) + std::abs(behind.green() - raised.green()) +
                std::abs(behind.blue() - raised.blue()),
            30);
  delete menu;
}

TEST_F(WorkspaceSwitcherTest, ChoosingAViewWritesTheCellAndMarksTheFace) {
  EXPECT_EQ(switcher_.toolTip(), QString::fromUtf8("Timeline view \u2014 switch view"));
  EXPECT_FALSE(switcher_.face()->options().active);
  EXPECT_FALSE(switcher_.face()->options().interactive);

  QMenu* menu = switcher_.buildMenu();
  // Entries follow the order checked in the menu test, so index 1 is Board and index 0 is
  // Timeline.
  menu->actions().at(1)->trigger();
  EXPECT_EQ(container().read(workspaceViewProvider), WorkspaceView::Board);
  // The face is marked as active for Board but not for Timeline, which is the view the switcher
  // starts with.
  EXPECT_TRUE(switcher_.face()->options().active);
  EXPECT_EQ(switcher_.toolTip(), QString::fromUtf8("Board view \u2014 switch view"));
  delete menu;

  // Built again after the choice, so the second trigger goes through a menu made while Board is
  // current.
  menu = switcher_.buildMenu();
  menu->actions().at(0)->trigger();
  EXPECT_FALSE(switcher_.face()->options().active);
  delete menu;
  // The choice lives only in the cell: no write, so nothing to undo and nothing to restore.
  EXPECT_EQ(container().read(undoManagerProvider).undoCount(), 0);
}

}  // namespace
}  // namespace nolvex
