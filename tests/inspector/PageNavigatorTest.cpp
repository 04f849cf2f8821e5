/*
 * Drives the navigator bar through its own buttons, breadcrumb and outline menu, and the row of
 * chips for grouped tasks. The navigator changes no pages itself: showPages hands it the title,
 * the pages, the current page, the lock and a set of callbacks, and each user action comes out
 * through one of those. The fixture's callbacks only record, so the shown page stays the same
 * until a test calls showPages again. Page 1 is the overview and stored pages are numbered from 2.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QListView>
#include <QScrollBar>
#include <QTest>

#include "core/cells/Container.h"
#include "models/page/BlockPage.h"
#include "support/AppFixture.h"
#include "widgets/inspector/Breadcrumb.h"
#include "widgets/inspector/GroupSiblingsRow.h"
#include "widgets/inspector/NavBtn.h"
#include "widgets/inspector/OutlineButton.h"
#include "widgets/inspector/PageNavigator.h"

namespace nolvex {
namespace {

BlockPage navigatorPage(const QString& id, const QString& title,
                        std::optional<QString> parent = std::nullopt) {
  BlockPage page;
  page.id = id;
  page.title = title;
  page.parentId = std::move(parent);
  return page;
}

// A, B, C stored in that order, C nested under A.
QList<BlockPage> navigatorPages() {
  return {navigatorPage("a", "A"), navigatorPage("b", "B"),
          navigatorPage("c", "C", QStringLiteral("a"))};
}

class PageNavigatorTest : public testing::AppFixture {
 protected:
  // The callbacks capture the fixture and append to its lists, so a test checks what was asked for
  // by reading them. They must not be called after the fixture is gone; the navigators here are
  // locals of the test body and go first.
  PageNavigatorActions recording() {
    PageNavigatorActions actions;
    actions.goTo = [this](int page) { wentTo.append(page); };
    actions.add = [this](std::optional<int> under) { added.append(under); };
    actions.move = [this](int page, int target) { moved.append({page, target}); };
    actions.remove = [this](int page) { removed.append(page); };
    actions.read = [this] { ++reads; };
    return actions;
  }
  QList<int> wentTo;
  QList<std::optional<int>> added;
  QList<std::pair<int, int>> moved;
  QList<int> removed;
  int reads = 0;
};

TEST_F(PageNavigatorTest, TheOverviewOffersAddingATopLevelPageAndNoBack) {
  PageNavigator nav(container());
  nav.showPages("Trip", navigatorPages(), 1, false, recording());
  EXPECT_FALSE(nav.backButton()->options().enabled);
  EXPECT_TRUE(nav.forwardButton()->options().enabled);
  EXPECT_TRUE(nav.deleteButton()->isHidden());
  EXPECT_EQ(nav.addButton()->toolTip(), "Add a page");
  EXPECT_EQ(nav.readButton()->toolTip(), "Read without editing");
  EXPECT_EQ(nav.outline()->button()->toolTip(), "Pages");
  nav.addButton()->click();
  // One entry holding no value: the callback ran once and asked for a top-level page, which is
  // different from not running at all.
  EXPECT_EQ(added, (QList<std::optional<int>>{std::nullopt}));
  nav.forwardButton()->click();
  EXPECT_EQ(wentTo, QList<int>{2});
  ASSERT_EQ(nav.breadcrumb()->crumbs().size(), 1);
  EXPECT_TRUE(nav.breadcrumb()->crumbs()[0].current);
}

TEST_F(PageNavigatorTest, AnExtraPageAddsUnderItselfAndDeletesInTheDangerColour) {
  PageNavigator nav(container());
  nav.showPages("Trip", navigatorPages(), 4, false, recording());
  EXPECT_EQ(nav.addButton()->toolTip(), "Add a page under this one");
  EXPECT_EQ(nav.deleteButton()->toolTip(), "Delete this page");
  EXPECT_TRUE(nav.deleteButton()->options().danger);
  nav.addButton()->click();
  nav.deleteButton()->click();
  // Both steps start from page 4, because the recorded goTo does not move the navigator. In
  // outline order 1, 2, 4, 3 its neighbours are 2 and 3.
  nav.backButton()->click();
  nav.forwardButton()->click();
  EXPECT_EQ(added, (QList<std::optional<int>>{4}));
  EXPECT_EQ(removed, QList<int>{4});
  EXPECT_EQ(wentTo, QList<int>({2, 3}));
  ASSERT_EQ(nav.breadcrumb()->crumbs().size(), 3);
  EXPECT_EQ(nav.breadcrumb()->crumbs()[1].label, "A");
  // Crumb 0 is the title and leads to the overview, page 1. The crumbs here are the title, A and
  // C.
  nav.breadcrumb()->tapCrumb(0);
  EXPECT_EQ(wentTo.last(), 1);
  nav.breadcrumb()->tapCrumb(2);
  EXPECT_EQ(wentTo.size(), 3) << "the current crumb does nothing";

  // B is page 3 of 4 but last in the outline, so forward is off although a higher number exists.
  nav.showPages("Trip", navigatorPages(), 3, false, recording());
  EXPECT_FALSE(nav.forwardButton()->options().enabled) << "the last step";
}

TEST_F(PageNavigatorTest, ALockedTaskStillGoesThroughTheOutlineOnly) {
  PageNavigator nav(container());
  PageNavigatorActions actions = recording();
  // Without a read callback the button for it is hidden rather than disabled.
  actions.read = nullptr;
  nav.showPages("Trip", navigatorPages(), 4, true, actions);
  for (NavBtn* button : {nav.backButton(), nav.forwardButton(), nav.addButton(),
                         nav.deleteButton()}) {
    EXPECT_FALSE(button->options().enabled);
    // The click is sent although the button is disabled, so the empty lists below show that
    // nothing gets through.
    button->click();
  }
  EXPECT_TRUE(wentTo.isEmpty());
  EXPECT_TRUE(added.isEmpty());
  EXPECT_TRUE(removed.isEmpty());
  EXPECT_TRUE(nav.readButton()->isHidden());
  nav.breadcrumb()->tapCrumb(0);
  EXPECT_TRUE(wentTo.isEmpty()) << "the breadcrumb is plain text";

  // The outline stays usable on a locked task, but it comes without its two move entries.
  OutlineMenu* menu = nav.outline()->openMenu();
  EXPECT_EQ(menu->indentAction(), nullptr);
  EXPECT_EQ(menu->outdentAction(), nullptr);
  menu->choose(3);
  EXPECT_EQ(wentTo, QList<int>{3}) << "rows: the overview, A, C under A, then B";
}

TEST_F(PageNavigatorTest, TheOutlineListsPagesInTreeOrderWithItsMoveEntries) {
  PageNavigator nav(container());
  QList<BlockPage> pages = navigatorPages();
  // D is stored last, as page 5, but is nested under C, so it is listed before B.
  pages.append(navigatorPage("d", "D", QStringLiteral("c")));
  nav.showPages("  ", pages, 4, false, recording());
  OutlineMenu* menu = nav.outline()->openMenu();
  ASSERT_EQ(menu->pageList()->model()->rowCount(), 5);
  QStringList labels;
  for (int i = 0; i < 5; ++i) {
    labels << menu->pageList()->model()->index(i, 0).data().toString();
  }
  EXPECT_EQ(labels, QStringList({"Overview", "A", "C", "D", "B"}));
  EXPECT_GE(menu->pageList()->width(), OutlineMenu::kMinWidth);
  EXPECT_LE(menu->pageList()->width(), OutlineMenu::kMaxWidth);
  ASSERT_NE(menu->indentAction(), nullptr);
  EXPECT_EQ(menu->indentAction()->text(), "Nest under the page above");
  EXPECT_EQ(menu->outdentAction()->text(), "Move out one level");
  // An entry that cannot apply to this page stays in the menu and is disabled; the entries are
  // left out only when moves are not offered.
  EXPECT_FALSE(menu->indentAction()->isEnabled()) << "C is the first under A";
  EXPECT_TRUE(menu->outdentAction()->isEnabled());
  menu->outdentAction()->trigger();
  // Page 4 moves to target 1, the overview, which means the top level.
  EXPECT_EQ(moved, (QList<std::pair<int, int>>{{4, 1}}));
  menu->close();

  // B comes after A at the top level, so the two entries swap: it can nest under A but has nowhere
  // further out to go.
  nav.showPages("Trip", pages, 3, false, recording());
  OutlineMenu* second = nav.outline()->openMenu();
  EXPECT_TRUE(second->indentAction()->isEnabled());
  EXPECT_FALSE(second->outdentAction()->isEnabled()) << "B is at the top level";
  second->close();
}

TEST_F(PageNavigatorTest, TheBreadcrumbStartsScrolledToItsEndOnAnExtraPage) {
  QList<BlockPage> chain{navigatorPage("p0", "A rather long first page name")};
  // Twelve pages, each inside the one before; the last has index 11 and so page number 13.
  for (int i = 1; i < 12; ++i) {
    chain.append(navigatorPage(QStringLiteral("p%1").arg(i),
                               QStringLiteral("Nested page number %1").arg(i),
                               QStringLiteral("p%1").arg(i - 1)));
  }
  PageNavigator nav(container());
  nav.resize(400, 40);
  nav.show();
  nav.showPages("Trip", chain, 13, false, recording());
  // The event loop has to run once here so that pending layout and scroll work is done before the
  // bar is read.
  QTest::qWait(1);
  QScrollBar* bar = nav.breadcrumb()->horizontalScrollBar();
  // This rules out an empty success: if the crumbs fitted into 400 pixels, value and maximum would
  // both be 0 and the next check would hold without any scrolling.
  EXPECT_GT(bar->maximum(), 0);
  EXPECT_EQ(bar->value(), bar->maximum());
}

TEST_F(PageNavigatorTest, AChainOfFiftyThousandPagesOpensAndShowsItsOutline) {
  QList<BlockPage> chain;
  chain.reserve(50'000);
  chain.append(navigatorPage("p0", {}));
  for (int i = 1; i < 50'000; ++i) {
    chain.append(navigatorPage(QStringLiteral("p%1").arg(i), {}, QStringLiteral("p%1").arg(i - 1)));
  }
  PageNavigator nav(container());
  nav.resize(500, 40);
  nav.show();
  // Index 49999 plus 2 gives 50001.
  const int deepest = 50'001;
  nav.showPages("Deep", chain, deepest, false, recording());
  // The title crumb and the 50000 pages of the chain make 50001.
  EXPECT_EQ(nav.breadcrumb()->crumbs().size(), 50'001);
  EXPECT_EQ(nav.breadcrumb()->crumbs().last().label, "Page 50001");
  EXPECT_FALSE(nav.forwardButton()->options().enabled);
  nav.backButton()->click();
  EXPECT_EQ(wentTo, QList<int>{deepest - 1});
  OutlineMenu* menu = nav.outline()->openMenu();
  EXPECT_EQ(menu->pageList()->model()->rowCount(), 50'001);
  // The menu opens with the current page selected; rows count from 0, so the deepest page is row
  // 50000.
  EXPECT_EQ(menu->pageList()->currentIndex().row(), 50'000);
  // A repaint paints at once instead of queueing, so painting the long breadcrumb is part of the
  // test.
  nav.breadcrumb()->viewport()->repaint();
  menu->close();
}

class GroupSiblingsRowTest : public testing::AppFixture {};

TEST_F(GroupSiblingsRowTest, ChipsInStartOrderAndOnlyOthersSelect) {
  QList<QString> selected;
  // The tasks differ only in id and start hour, and the hour gives the chip its text.
  const auto task = [](const QString& id, int hour) {
    TaskBlock row;
    row.id = id;
    row.start = QDateTime(QDate(2025, 6, 10), QTime(hour, 0));
    row.colorValue = 0xFF4C8BF5;
    return row;
  };
  GroupSiblingsRow row(container());
  row.showSiblings("b", {task("a", 9), task("b", 10), task("c", 11)},
                   [&](const QString& id) { selected.append(id); });
  ASSERT_EQ(row.chips().size(), 3);
  EXPECT_FALSE(row.isHidden());
  EXPECT_EQ(row.chips()[0]->text(), "09:00");
  EXPECT_TRUE(row.chips()[1]->current());
  // The chip of the task being shown reports nothing when clicked.
  row.chips()[1]->click();
  EXPECT_TRUE(selected.isEmpty());
  row.chips()[2]->click();
  EXPECT_EQ(selected, QList<QString>{"c"});

  // A lone task has no siblings to switch to, so the row hides.
  row.showSiblings("b", {task("b", 10)}, {});
  EXPECT_TRUE(row.isHidden());
}

}  // namespace
}  // namespace nolvex
