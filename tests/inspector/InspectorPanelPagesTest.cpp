/*
 * Exercises the pages of a task through InspectorPanel: adding, deleting, moving and walking
 * between them, the outline menu, the breadcrumb and the strip of grouped tasks. Page 1 is the
 * task itself, so page n is entry n - 2 of the stored page list. A case builds its pages through
 * the repository, opens a panel on the task, acts through the navigator and compares the stored
 * list, the undo label and the page shown. Storage changes reach the panel through queued events,
 * so events are drained before many of the checks.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QTest>

#include "core/Json.h"
#include "core/cells/Container.h"
#include "data/AppDatabase.h"
#include "data/DatabaseProvider.h"
#include "models/page/BlockPage.h"
#include "models/task/TaskBlockX.h"
#include "screens/HomeScreen.h"
#include "state/repository/PageStore.h"
#include "state/repository/TaskCells.h"
#include "state/repository/TaskRepository.h"
#include "state/repository/TaskSplitStore.h"
#include "state/repository/TaskStore.h"
#include "state/repository/UndoManager.h"
#include "state/shell/Selection.h"
#include "support/AppFixture.h"
#include "widgets/common/ConfirmDialog.h"
#include "widgets/common/dialog/DialogLayer.h"
#include "widgets/home/PaneOutline.h"
#include "widgets/inspector/Breadcrumb.h"
#include "widgets/inspector/GroupSiblingsRow.h"
#include "widgets/inspector/InspectorHeader.h"
#include "widgets/inspector/InspectorPanel.h"
#include "widgets/inspector/NavBtn.h"
#include "widgets/inspector/OutlineButton.h"
#include "widgets/inspector/PageNavigator.h"

namespace nolvex {
namespace {

// A full hour on 10 June 2025, the day the cases treat as today. Those that need an editable task
// add one day.
QDateTime pagesTestAt(int hour) { return QDateTime(QDate(2025, 6, 10), QTime(hour, 0)); }

// Helpers to create a task, open a panel on it and find the question it may be asking. No panel is
// kept in the fixture: each case owns its own and drops it before the container goes.
class InspectorPanelPagesTest : public testing::AppFixture {
 protected:
  TaskRepository& repo() { return *container().read(taskRepositoryProvider); }
  std::optional<QString> undoLabel() {
    return container().read(undoManagerProvider).state().undoLabel;
  }
  TaskBlock stored(const QString& id) { return *repo().tasks().getBlock(id).value(); }
  // The extra pages in stored order, without page 1. A list that cannot be read comes back empty.
  QList<BlockPage> pagesOf(const QString& id) {
    return TaskBlockX::additionalPages(stored(id)).valueOr({});
  }
  // A task tomorrow, so that nothing locks it.
  QString task(const QString& title = QStringLiteral("Trip")) {
    return repo()
        .tasks()
        .createBlock(pagesTestAt(10).addDays(1), pagesTestAt(11).addDays(1), {.title = title})
        ->id;
  }
  // Opens the panel at a real size and shows it, since dialogs and clicks need a live window. The
  // final rebuild brings it up to date with the repository before the case starts.
  std::unique_ptr<InspectorPanel> panel(const QString& id) {
    auto made = std::make_unique<InspectorPanel>(container(), id);
    made->resize(700, 700);
    made->show();
    testing::drainEvents();
    // Called directly so the case does not depend on whether a queued rebuild has already run.
    made->rebuild();
    return made;
  }
  // Finds the confirmation on screen, or null if there is none. A ConfirmDialog that has no
  // DialogLayer is passed over, so one left among the children does not count as an open question.
  ConfirmDialog* question(InspectorPanel& shown) {
    const auto open = shown.findChildren<ConfirmDialog*>();
    for (ConfirmDialog* dialog : open) {
      if (DialogLayer::of(dialog)) return dialog;
    }
    return nullptr;
  }
};

// The same button does two things, depending on the page shown. From page 1 the new page goes to
// the top level, from any other page it goes under that page, and the tooltip tells them apart.
TEST_F(InspectorPanelPagesTest, AddingShowsTheNewPageAtTheTopOrUnderThePageShown) {
  const QString id = task();
  auto shown = panel(id);
  EXPECT_EQ(shown->navigator()->addButton()->toolTip(), "Add a page");
  shown->navigator()->addButton()->click();
  EXPECT_EQ(undoLabel(), "Add page");
  // The choice changes at once, while the page shown is read only after the events that bring in
  // the new page.
  EXPECT_EQ(shown->chosenPage(), 2);
  testing::drainEvents();
  EXPECT_EQ(shown->shownPage(), 2);
  EXPECT_EQ(pagesOf(id).value(0).parentId, std::nullopt);

  EXPECT_EQ(shown->navigator()->addButton()->toolTip(), "Add a page under this one");
  shown->navigator()->addButton()->click();
  testing::drainEvents();
  EXPECT_EQ(shown->shownPage(), 3);
  ASSERT_EQ(pagesOf(id).size(), 2);
  // Page 3 is entry 1 and its parent is page 2, entry 0.
  EXPECT_EQ(pagesOf(id)[1].parentId, pagesOf(id)[0].id);
  EXPECT_EQ(undoLabel(), "Add page");
}

// Ids and page numbers are separate. Three additions give p0, p1 and p2; deleting page 3 removes
// entry 1, which is p1, and the ids left are p0 and p2.
TEST_F(InspectorPanelPagesTest, ANewPageTakesTheFirstFreeNumberedId) {
  const QString id = task();
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(repo().pages().addPage(id));
  ASSERT_TRUE(repo().pages().deletePage(id, 3));
  QStringList ids;
  for (const BlockPage& page : pagesOf(id)) ids << page.id;
  ASSERT_EQ(ids, QStringList({"p0", "p2"}));
  auto shown = panel(id);
  shown->addPage(std::nullopt);
  // The gap left by p1 is not filled. With p0 and p2 in the list the new page becomes p3, so it
  // cannot clash with p2.
  EXPECT_EQ(pagesOf(id).last().id, "p3");
  testing::drainEvents();
  // Three entries are now stored, and the last one is page 4.
  EXPECT_EQ(shown->shownPage(), 4);
}

// Walks one chain, 2 > 3 > 4, through all three answers: the Keep button, closing the dialog and
// confirming. Only the last may touch the stored pages.
TEST_F(InspectorPanelPagesTest, DeletingANestedBranchAsksAndKeepDeletesNothing) {
  const QString id = task();
  ASSERT_TRUE(repo().pages().addPage(id));       // 2
  ASSERT_TRUE(repo().pages().addPage(id, 2));    // 3 under 2
  ASSERT_TRUE(repo().pages().addPage(id, 3));    // 4 under 3
  auto shown = panel(id);
  shown->goToPage(2);
  shown->navigator()->deleteButton()->click();
  ConfirmDialog* asked = question(*shown);
  ASSERT_NE(asked, nullptr);
  EXPECT_EQ(asked->titleLabel()->text(), "Delete this page?");
  EXPECT_EQ(asked->bodyLabel()->text(),
            "It has 2 pages nested under it, and they go too. One undo brings the whole branch "
            "back.");
  EXPECT_EQ(asked->cancelButton()->text(), "Keep");
  // The button counts the page itself as well: two nested pages plus page 2 make three.
  EXPECT_EQ(asked->confirmButton()->text(), "Delete 3 pages");
  asked->cancelButton()->click();
  EXPECT_EQ(pagesOf(id).size(), 3);

  shown->navigator()->deleteButton()->click();
  // Looked up again, because each click on delete asks with a dialog of its own.
  asked = question(*shown);
  ASSERT_NE(asked, nullptr);
  DialogLayer::of(asked)->dismiss();
  EXPECT_EQ(pagesOf(id).size(), 3) << "closing the dialog deletes nothing";

  shown->goToPage(3);
  shown->navigator()->deleteButton()->click();
  asked = question(*shown);
  ASSERT_NE(asked, nullptr);
  // From page 3 only page 4 is nested, so the text says "1 page" and the button counts two.
  EXPECT_EQ(asked->bodyLabel()->text(),
            "It has 1 page nested under it, and they go too. One undo brings the whole branch "
            "back.");
  EXPECT_EQ(asked->confirmButton()->text(), "Delete 2 pages");
  asked->confirmButton()->click();
  // Pages 3 and 4 went together, and page 2 is the one left.
  EXPECT_EQ(pagesOf(id).size(), 1);
  EXPECT_EQ(undoLabel(), "Delete page");
  // The deleted page was 3, and the panel falls back to the number before it.
  EXPECT_EQ(shown->shownPage(), 2);
}

// Three pages side by side, so page 4 has nothing nested and the delete goes straight to the
// repository. Pages 2 and 3 remain and the panel shows 3.
TEST_F(InspectorPanelPagesTest, APageWithNothingUnderItGoesWithoutAsking) {
  const QString id = task();
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(repo().pages().addPage(id));
  auto shown = panel(id);
  shown->goToPage(4);
  shown->navigator()->deleteButton()->click();
  EXPECT_EQ(question(*shown), nullptr);
  EXPECT_EQ(undoLabel(), "Delete page");
  EXPECT_EQ(pagesOf(id).size(), 2);
  EXPECT_EQ(shown->shownPage(), 3) << "the last page gives the page numbered one less";
}

// A nested page can have a lower number than its parent. Here page 2 is put under page 3, and
// deleting page 3 takes both, so falling back to "one less" would point at a page that is gone
// too.
TEST_F(InspectorPanelPagesTest, DeletingWithEarlierNestedPagesFallsBackToPageOne) {
  const QString id = task();
  ASSERT_TRUE(repo().pages().addPage(id));  // 2: p0
  ASSERT_TRUE(repo().pages().addPage(id));  // 3: p1
  // Makes p0 a child of p1 but leaves the numbers alone: page 3 is still p1, which is why deleting
  // it asks first.
  ASSERT_TRUE(repo().pages().movePage(id, 2, 3));
  auto shown = panel(id);
  shown->goToPage(3);
  shown->deletePage(3);
  ConfirmDialog* asked = question(*shown);
  ASSERT_NE(asked, nullptr);
  asked->confirmButton()->click();
  EXPECT_TRUE(pagesOf(id).isEmpty());
  // No extra pages are left, so the choice lands on page 1, the task itself.
  EXPECT_EQ(shown->chosenPage(), 1);
}

// Indenting page 3 puts it under page 2, the page before it on the same level, and its own child
// comes along. The number of the page shown stays 3.
TEST_F(InspectorPanelPagesTest, MovesKeepThePageShownAndRefuseItsOwnSubtree) {
  const QString id = task();
  ASSERT_TRUE(repo().pages().addPage(id));     // 2
  ASSERT_TRUE(repo().pages().addPage(id));     // 3
  ASSERT_TRUE(repo().pages().addPage(id, 3));  // 4 under 3
  auto shown = panel(id);
  shown->goToPage(3);
  OutlineMenu* menu = shown->navigator()->outline()->openMenu();
  ASSERT_NE(menu->indentAction(), nullptr);
  menu->indentAction()->trigger();
  EXPECT_EQ(undoLabel(), "Move page");
  EXPECT_EQ(pagesOf(id)[1].parentId, pagesOf(id)[0].id);
  EXPECT_EQ(shown->shownPage(), 3);
  menu->close();

  // The whole JSON is kept for comparison, so a refused move may not alter a single character of
  // it.
  const QString before = *stored(id).additionalPagesJson;
  // Emptied so that a label found afterwards could only come from the move being tested.
  repo().undoManager().clear();
  // Page 4 sits under page 3. Accepting the move would make each the parent of the other and cut
  // both off from the top level.
  shown->movePage(3, 4);
  EXPECT_EQ(*stored(id).additionalPagesJson, before);
  EXPECT_EQ(undoLabel(), std::nullopt);
}

// While the lock holds, the navigator's buttons and the breadcrumb do nothing, and the outline
// menu is the one way left to another page. It still offers navigation but no indent action.
TEST_F(InspectorPanelPagesTest, ALockedTaskNavigatesOnlyThroughTheOutline) {
  const QDateTime start = pagesTestAt(10);
  const QString id =
      repo().tasks().createBlock(start, start.addSecs(3600), {.title = "Now"})->id;
  ASSERT_TRUE(repo().pages().addPage(id));
  ASSERT_TRUE(repo().pages().addPage(id));
  // Half past ten, the middle of a task that runs from 10:00 to 11:00.
  clock().set(start.addSecs(1800));
  auto shown = panel(id);
  ASSERT_TRUE(shown->lock().locked);
  PageNavigator* nav = shown->navigator();
  EXPECT_TRUE(nav->readButton()->isHidden());
  EXPECT_FALSE(nav->forwardButton()->options().enabled);
  EXPECT_FALSE(nav->addButton()->options().enabled);
  OutlineMenu* menu = nav->outline()->openMenu();
  EXPECT_EQ(menu->indentAction(), nullptr);
  // Rows in the menu count from zero with page 1 first, so row 2 is page 3.
  menu->choose(2);
  EXPECT_EQ(shown->shownPage(), 3);
  // Checked again on page 3, because on page 1 back and delete would have nothing to act on even
  // without a lock.
  EXPECT_FALSE(nav->deleteButton()->options().enabled);
  EXPECT_FALSE(nav->backButton()->options().enabled);
  // Crumb 0 is page 1. If the tap were taken, the panel would leave page 3.
  nav->breadcrumb()->tapCrumb(0);
  EXPECT_EQ(shown->shownPage(), 3) << "the breadcrumb is plain text";
}

// A title of blanks counts as no title, so the first crumb reads "Overview". An extra page without
// a title goes by its number.
TEST_F(InspectorPanelPagesTest, ReadWithoutEditingAndABlankTitleNamedOverview) {
  const QString id = task(QStringLiteral("   "));
  ASSERT_TRUE(repo().pages().addPage(id));
  auto shown = panel(id);
  PageNavigator* nav = shown->navigator();
  EXPECT_EQ(nav->breadcrumb()->crumbs()[0].label, "Overview");
  shown->goToPage(2);
  EXPECT_EQ(nav->breadcrumb()->crumbs().last().label, "Page 2");
  ASSERT_FALSE(nav->readButton()->isHidden());
  nav->readButton()->click();
  EXPECT_TRUE(shown->readingSwitch());
}

// The tasks are created at 13:00, 9:00 and 11:00 so that creation order and time order differ. The
// strip sorts by start: ids[1], ids[2], ids[0].
TEST_F(InspectorPanelPagesTest, TheGroupStripListsSiblingsAndSelectsAnother) {
  QStringList ids;
  for (int hour : {13, 9, 11}) {
    const QDateTime start = pagesTestAt(hour).addDays(1);
    ids << repo().tasks().createBlock(start, start.addSecs(1800), {.title = "G"})->id;
  }
  for (const QString& member : ids) ASSERT_TRUE(repo().splits().joinGroup(member, "g1"));
  const QString alone = task();
  testing::drainEvents();
  auto shown = panel(ids[0]);
  testing::drainEvents();
  shown->rebuild();
  GroupSiblingsRow* strip = shown->siblingsRow();
  ASSERT_FALSE(strip->isHidden());
  ASSERT_EQ(strip->chips().size(), 3);
  EXPECT_EQ(strip->chips()[0]->taskId(), ids[1]);
  EXPECT_EQ(strip->chips()[1]->taskId(), ids[2]);
  EXPECT_TRUE(strip->chips()[2]->current());
  container().read(selectionProvider).selectOnly(ids[0]);
  // The chip of the task already open is last in the strip. Clicking it must leave the selection
  // as it was.
  strip->chips()[2]->click();
  EXPECT_EQ(container().read(selectionProvider).state().ids(), QStringList{ids[0]});
  strip->chips()[0]->click();
  EXPECT_EQ(container().read(selectionProvider).state().ids(), QStringList{ids[1]});

  // A task outside any group has no siblings, and its strip is hidden.
  auto single = panel(alone);
  EXPECT_TRUE(single->siblingsRow()->isHidden());
}

// One chain with each page nested in the one before it. Code that walks the tree by calling itself
// would go 50,000 levels deep here and could run out of stack, so this guards the walks behind the
// breadcrumb, the outline and the page numbers.
TEST_F(InspectorPanelPagesTest, AChainOfFiftyThousandNestedPagesOpensAndNavigates) {
  const QString id = task(QStringLiteral("Deep"));
  Json pages = Json::array();
  for (int i = 0; i < 50'000; ++i) {
    BlockPage page;
    page.id = QStringLiteral("p%1").arg(i);
    // Page p0 stays at the top level, and each later page names the one before it as parent.
    if (i > 0) page.parentId = QStringLiteral("p%1").arg(i - 1);
    pages.push_back(page.toJson());
  }
  TaskBlock row = stored(id);
  row.additionalPagesJson = dumpJson(pages);
  // Written to the database in one go. Going through addPage would save the whole growing list
  // 50,000 times.
  ASSERT_TRUE(container().read(databaseProvider)->upsertBlock(row.toCompanion()));
  testing::drainEvents();
  auto shown = panel(id);
  shown->goToPage(50'001);
  // 50,000 extra pages plus page 1, so the last page is number 50,001 and there is nothing to go
  // forward to.
  EXPECT_EQ(shown->shownPage(), 50'001);
  PageNavigator* nav = shown->navigator();
  // The deepest page has all the others above it, so the trail holds each page once.
  EXPECT_EQ(nav->breadcrumb()->crumbs().size(), 50'001);
  EXPECT_FALSE(nav->forwardButton()->options().enabled);
  nav->backButton()->click();
  EXPECT_EQ(shown->shownPage(), 50'000);
  OutlineMenu* menu = nav->outline()->openMenu();
  EXPECT_EQ(menu->pageList()->model()->rowCount(), 50'001);
  menu->close();
}

// Runs the panel inside HomeScreen, where the selection decides which panel exists. Both clicks
// come from widgets within the panel that the click replaces or removes, so it has to survive
// until its own mouse event is finished.
TEST_F(InspectorPanelPagesTest, OnTheHomeScreenTheChipsAndTheCrossReplaceThePanelSafely) {
  QStringList ids;
  for (int hour : {9, 11}) {
    const QDateTime start = pagesTestAt(hour).addDays(1);
    ids << repo().tasks().createBlock(start, start.addSecs(1800), {.title = "G"})->id;
    ASSERT_TRUE(repo().splits().joinGroup(ids.last(), "g2"));
  }
  HomeScreen screen(container());
  screen.resize(1360, 860);
  screen.show();
  testing::drainEvents();
  container().read(selectionProvider).selectOnly(ids[0]);
  // The pane builds its panel some event rounds after the selection changes. This drains up to 20
  // times and returns null if no panel has turned up by then.
  const auto shownPanel = [&screen] {
    InspectorPanel* found = nullptr;
    for (int i = 0; i < 20 && !found; ++i) {
      testing::drainEvents();
      found = screen.topPane()->findChild<InspectorPanel*>();
    }
    return found;
  };
  InspectorPanel* first = shownPanel();
  ASSERT_NE(first, nullptr);
  first->rebuild();
  ASSERT_EQ(first->siblingsRow()->chips().size(), 2);
  // The pointer in first is not used after this click, because the new selection replaces that
  // panel.
  QTest::mouseClick(first->siblingsRow()->chips()[1], Qt::LeftButton);
  EXPECT_EQ(container().read(selectionProvider).state().ids(), QStringList{ids[1]});
  InspectorPanel* second = shownPanel();
  ASSERT_NE(second, nullptr);
  // Confirms that the panel found belongs to the newly selected task and is not the earlier one.
  EXPECT_EQ(second->taskId(), ids[1]);
  QTest::mouseClick(second->header()->closeButton(), Qt::LeftButton);
  testing::drainEvents();
  EXPECT_TRUE(container().read(selectionProvider).state().ids().isEmpty());
}

}  // namespace
}  // namespace nolvex
