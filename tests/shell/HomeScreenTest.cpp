/*
 * Drives a real HomeScreen in a 1360 x 860 window and checks it against the container's cells.
 * Tests act from either end: they write a cell, a stored task or the selection and look at the
 * widgets, or they send keys and divider signals to the widgets and read the cells and the
 * database. Changes that arrive through queued work need drainEvents() before the check. The last
 * two tests need no screen: they fix the shortcut table and the rule by which a key event matches
 * a row.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

#include "core/cells/Container.h"
#include "data/DatabaseProvider.h"
#include "models/timeline/ZoomScale.h"
#include "screens/HomeScreen.h"
#include "state/repository/TaskRepository.h"
#include "state/repository/TaskStore.h"
#include "state/repository/TaskTrashStore.h"
#include "state/repository/UndoManager.h"
#include "state/shell/HomeSurfaceCells.h"
#include "state/shell/Selection.h"
#include "state/shell/ShellRequests.h"
#include "state/shell/TopPaneHeight.h"
#include "state/shell/TourCells.h"
#include "state/timeline/TimelineModeCells.h"
#include "state/timeline/TimelineViewportNotifier.h"
#include "support/AppFixture.h"
#include "widgets/common/TextFields.h"
#include "widgets/hero/HeroPanel.h"
#include "widgets/home/PaneOutline.h"
#include "widgets/home/PlaceholderPane.h"
#include "widgets/home/ResizeDivider.h"
#include "widgets/home/ShortcutTable.h"
#include "widgets/home/TimelineArea.h"
#include "widgets/home/TopBar.h"
#include "widgets/inspector/MultiSelectToolbar.h"
#include "widgets/settings/SettingsPanel.h"
#include "widgets/timeline/gutter/LaneGutter.h"
#include "widgets/timeline/gutter/TrackHeaderGutter.h"
#include "widgets/timeline/gutter/TrackHeaderTile.h"

namespace nolvex {
namespace {

// A test calls open() before it uses the helpers, which work on `screen`. As a member of the
// derived fixture, `screen` is destroyed before the base fixture that provides its container.
class HomeScreenTest : public testing::AppFixture {
 protected:
  // A window whose body has 830 px under the 30 px top bar.
  void open() {
    screen = std::make_unique<HomeScreen>(container());
    screen->resize(1360, 860);
    screen->show();
    testing::drainEvents();
  }
  // The view may be the toolbar itself or a wrapper around it, so both are tried; null means that
  // no summary is shown.
  MultiSelectToolbar* topSummary() const {
    QWidget* view = screen->topPane()->view();
    if (auto* summary = qobject_cast<MultiSelectToolbar*>(view)) return summary;
    return view->findChild<MultiSelectToolbar*>();
  }
  QString topPaneName() const {
    auto* pane = screen->topPane()->view()->findChild<PlaceholderPane*>();
    if (!pane) pane = qobject_cast<PlaceholderPane*>(screen->topPane()->view());
    return pane ? pane->viewName() : QString();
  }
  // sendEvent delivers before it returns, so the event can live on the stack and the effect can be
  // checked at once. A key that the target ignores travels on to its parents, as in real typing.
  void press(QWidget* target, int key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QKeyEvent event(QEvent::KeyPress, key, mods);
    QApplication::sendEvent(target, &event);
  }

  std::unique_ptr<HomeScreen> screen;
};

TEST_F(HomeScreenTest, LaysOutTheBarPanesAndDivider) {
  open();
  EXPECT_EQ(screen->availableHeight(), 830);
  auto* bar = screen->findChild<TopBar*>();
  ASSERT_TRUE(bar);
  EXPECT_EQ(bar->geometry(), QRect(0, 0, 1360, 30));
  EXPECT_EQ(container().read(topPaneHeightProvider).state(), 360);
  // The top pane: gutter 12, 6 above and 4 below inside its 360 px.
  EXPECT_EQ(screen->topPane()->mapTo(screen.get(), QPoint(0, 0)), QPoint(12, 36));
  EXPECT_EQ(screen->topPane()->size(), QSize(1336, 350));
  // The divider starts under the bar and the pane, at 30 + 360 = 390. Below it, 390 + 28 + 36 + 8
  // = 462 is the top of the bottom pane, and 860 - 462 - 10 = 388 is its height.
  EXPECT_EQ(screen->divider()->geometry(), QRect(0, 390, 1360, 28));
  // Toolbar 36 high and 8 below it; the bottom pane takes the rest less 10.
  EXPECT_EQ(screen->bottomPane()->geometry(), QRect(12, 462, 1336, 388));
}

TEST_F(HomeScreenTest, TheDividerDragsAndSnapsTheTopPane) {
  open();
  // The signal is emitted directly, with no mouse involved. The divider stands at 30 + 400 = 430
  // without a turn of the event loop in between.
  emit screen->divider()->dragged(40);
  EXPECT_EQ(container().read(topPaneHeightProvider).state(), 400);
  EXPECT_EQ(screen->divider()->y(), 430);
  // 400 is within 24 px of half (415): the snap goes to the maximum, then back to half.
  emit screen->divider()->doubleTapped();
  EXPECT_EQ(container().read(topPaneHeightProvider).state(), 656);
  emit screen->divider()->doubleTapped();
  EXPECT_EQ(container().read(topPaneHeightProvider).state(), 415);
}

TEST_F(HomeScreenTest, TheSettingsPanelGrowsTheTopPaneAndKeepsTheUsersHeight) {
  open();
  // A chosen height of 360 - 160 = 200, well under the panel's share, lets the test tell the
  // stored height from the shown one.
  container().read(topPaneHeightProvider).dragBy(UiMetrics::desktop(), -160, 830);
  testing::drainEvents();
  const QRect before = screen->bottomPane()->geometry();
  container().set(settingsOpenProvider, true);
  testing::drainEvents();
  ASSERT_NE(screen->topPane()->view()->findChild<SettingsPanel*>(), nullptr);
  // 0.84 * 830 is 697.2, which lands on pixel 697; the 30 is the top bar.
  EXPECT_EQ(screen->divider()->y(), 30 + 697) << "84 % of the 830 px body";
  EXPECT_EQ(container().read(topPaneHeightProvider).state(), 200);
  container().set(settingsOpenProvider, false);
  testing::drainEvents();
  EXPECT_EQ(screen->divider()->y(), 30 + 200);
  EXPECT_EQ(screen->bottomPane()->geometry(), before);
}

TEST_F(HomeScreenTest, TheFirstBlockHintShowsOnlyWhileNoTaskExists) {
  open();
  auto* area = screen->findChild<TimelineArea*>();
  ASSERT_TRUE(area);
  EXPECT_TRUE(area->isHintShown());
  // An unscheduled task counts too: the hint goes although the task has no place in time yet.
  ASSERT_TRUE(container().read(taskRepositoryProvider)->tasks().createUnscheduled("Tea").ok());
  testing::drainEvents();
  EXPECT_FALSE(area->isHintShown());
}

TEST_F(HomeScreenTest, TheTopPaneFollowsTheActiveSurface) {
  open();
  EXPECT_NE(qobject_cast<HeroPanel*>(screen->topPane()->view()), nullptr);
  container().read(selectionProvider).selectMany({"a", "b"});
  testing::drainEvents();
  auto* summary = topSummary();
  ASSERT_TRUE(summary);
  EXPECT_EQ(summary->ids(), (QStringList{"a", "b"}));
  EXPECT_TRUE(topPaneName().isEmpty());
  // Every change of the selection builds a new summary.
  container().read(selectionProvider).addMany({"c"});
  testing::drainEvents();
  // The toolbar is looked up again because the earlier pointer belongs to a summary that has been
  // replaced.
  auto* next = topSummary();
  ASSERT_TRUE(next);
  EXPECT_EQ(next->ids(), (QStringList{"a", "b", "c"}));
  container().set(settingsOpenProvider, true);
  testing::drainEvents();
  EXPECT_NE(screen->topPane()->view()->findChild<SettingsPanel*>(), nullptr);
}

TEST_F(HomeScreenTest, SelectionClosesTheCanvasAndClearsTheBottomInspector) {
  open();
  container().set(openCanvasProvider, std::optional<OpenCanvas>(OpenCanvas{"t1", 1}));
  container().set(bottomInspectorTaskProvider, std::optional<QString>("t1"));
  container().read(selectionProvider).clear();  // empty already: publishes nothing
  EXPECT_TRUE(container().read(openCanvasProvider));
  // Only a published change closes the canvas and clears the bottom inspector. It does so at once,
  // with no drainEvents() before the checks.
  container().read(selectionProvider).selectOnly("t2");
  EXPECT_FALSE(container().read(openCanvasProvider));
  EXPECT_FALSE(container().read(bottomInspectorTaskProvider));
}

TEST_F(HomeScreenTest, TasksThatVanishLeaveTheSelection) {
  open();
  auto created = container().read(taskRepositoryProvider)->tasks().createUnscheduled("Keep");
  ASSERT_TRUE(created.ok());
  testing::drainEvents();
  container().read(selectionProvider).selectMany({created.value().id, "gone"});
  // Creating an unrelated task is what makes the task data change; the selection is then compared
  // with the tasks that exist, which drops "gone" and keeps the real id.
  ASSERT_TRUE(container().read(taskRepositoryProvider)->tasks().createUnscheduled("Other").ok());
  testing::drainEvents();
  EXPECT_EQ(container().read(selectionProvider).state().ids(), QStringList{created.value().id});
}

TEST_F(HomeScreenTest, ShortcutsRunFromTheScreenButTypingSafeOnesNotFromATextField) {
  open();
  int captures = 0;
  QObject::connect(&container().read(shellRequestsProvider), &ShellRequests::quickCaptureRequested,
                   [&] { ++captures; });
  press(screen.get(), Qt::Key_N, Qt::ControlModifier);
  EXPECT_EQ(captures, 1);

  container().read(selectionProvider).selectOnly("a");
  // The field sits inside the screen, so keys it ignores can still reach the screen. The typing
  // rule has to hold them back there.
  auto* field = new QLineEdit(screen->topPane());
  field->show();
  field->setFocus();
  for (int key : {Qt::Key_Escape, Qt::Key_T, Qt::Key_Left, Qt::Key_Delete}) {
    press(field, key);
  }
  EXPECT_TRUE(container().read(selectionProvider).state().hasSelection());
  // A plain row still runs from the text field.
  press(field, Qt::Key_N, Qt::ControlModifier);
  EXPECT_EQ(captures, 2);

  screen->setFocus();
  press(screen.get(), Qt::Key_Escape);
  EXPECT_FALSE(container().read(selectionProvider).state().hasSelection());
}

TEST_F(HomeScreenTest, AfterALaneRenameTheKeyboardIsTheScreensAgain) {
  open();
  container().set(trackGutterCollapsedProvider, false);
  testing::drainEvents();
  screen->setFocus();
  auto* area = screen->findChild<TimelineArea*>();
  ASSERT_TRUE(area);
  TrackHeaderTile* tile = area->gutter()->names()->tileFor(QStringLiteral("default"));
  ASSERT_TRUE(tile);
  tile->startEditing();
  tile->field()->setText(QStringLiteral("Deep work"));
  press(tile->field(), Qt::Key_Return);
  testing::drainEvents();
  EXPECT_FALSE(tile->field()->isVisible());
  // Left to itself, Qt passes the focus of a hidden widget to the next one in the tab order, and
  // keys would go there. The Escape below is therefore sent to whatever has the focus, not to the
  // screen by name.
  EXPECT_EQ(QApplication::focusWidget(), screen.get());
  container().read(selectionProvider).selectOnly("a");
  press(QApplication::focusWidget(), Qt::Key_Escape);
  EXPECT_FALSE(container().read(selectionProvider).state().hasSelection());
}

TEST_F(HomeScreenTest, CtrlShiftNCreatesAnUnscheduledNoteAndSelectsIt) {
  open();
  press(screen.get(), Qt::Key_N, Qt::ControlModifier | Qt::ShiftModifier);
  const auto selected = container().read(selectionProvider).state().soleId();
  ASSERT_TRUE(selected);
  auto block = container().read(databaseProvider)->getBlock(*selected);
  // These are two questions: ok() says that the lookup worked, the value inside says that a row
  // was found. The note is already stored when the key press returns.
  ASSERT_TRUE(block.ok() && block.value());
  EXPECT_EQ(block.value()->title, QString());
}

TEST_F(HomeScreenTest, SelectedTasksAreNudgedDuplicatedAndDeletedFromTheKeyboard) {
  open();
  auto repository = container().read(taskRepositoryProvider);
  const QDateTime nine(QDate(2025, 6, 10), QTime(9, 0));
  const TaskBlock task =
      repository->tasks().createBlock(nine, nine.addSecs(3600), {.title = "Plan"}).value();
  container().read(selectionProvider).selectOnly(task.id);
  screen->setFocus();

  // The size of a nudge depends on the zoom, so the expected step comes from the viewport's scale
  // and not from a fixed number. Shift makes it five units: a unit of one minute would move the
  // start by 300000 ms.
  const auto unit =
      snapUnitForZoom(container().read(timelineViewportProvider).state().pixelsPerSecond);
  press(screen.get(), Qt::Key_Right, Qt::ShiftModifier);
  const TaskBlock moved = container().read(databaseProvider)->getBlock(task.id).value().value();
  EXPECT_EQ(nine.msecsTo(moved.start),
            5 * std::chrono::duration_cast<std::chrono::milliseconds>(unit).count());

  press(screen.get(), Qt::Key_D, Qt::ControlModifier);
  // Duplicating moves the selection to the copy, so the Delete below hits the copy and not the
  // original.
  const auto copy = container().read(selectionProvider).state().soleId();
  ASSERT_TRUE(copy);
  EXPECT_NE(*copy, task.id);

  press(screen.get(), Qt::Key_Delete);
  EXPECT_FALSE(container().read(selectionProvider).state().hasSelection());
  // Deleting only marks the row: it can still be read, and undo clears the mark.
  EXPECT_TRUE(container().read(databaseProvider)->getBlock(*copy).value()->deleted);
  ASSERT_TRUE(container().read(undoManagerProvider).undo());
  EXPECT_FALSE(container().read(databaseProvider)->getBlock(*copy).value()->deleted);
}

TEST_F(HomeScreenTest, TasksThatVanishLeaveTheSelectionWhoeverRemovedThem) {
  open();
  auto repository = container().read(taskRepositoryProvider);
  const QDateTime nine(QDate(2025, 6, 10), QTime(9, 0));
  const TaskBlock kept =
      repository->tasks().createBlock(nine, nine.addSecs(3600), {.title = "Kept"}).value();
  const TaskBlock trashed =
      repository->tasks().createBlock(nine, nine.addSecs(3600), {.title = "Trashed"}).value();
  const TaskBlock unrelated =
      repository->tasks().createBlock(nine, nine.addSecs(3600), {.title = "Other"}).value();
  container().read(selectionProvider).selectMany({kept.id, trashed.id});
  testing::drainEvents();
  EXPECT_EQ(container().read(selectionProvider).state().ids(), QStringList({kept.id, trashed.id}));

  // Removed behind the selection's back (another window, the tool server): it follows, and a
  // change to a task outside the selection keeps the rest.
  ASSERT_TRUE(repository->trash().deleteBlock(trashed.id));
  ASSERT_TRUE(repository->trash().deleteBlock(unrelated.id));
  testing::drainEvents();
  EXPECT_EQ(container().read(selectionProvider).state().ids(), QStringList({kept.id}));
}

TEST_F(HomeScreenTest, TourAnchorsReportWhileTheTourRuns) {
  open();
  EXPECT_TRUE(container().read(tourAnchorsProvider).isEmpty());
  container().set(tourRunningProvider, true);
  testing::drainEvents();
  // Anchors are measured in the screen's coordinates: the widgets rectangle is the top pane's own,
  // 12 px in, 30 + 6 = 36 px down and 350 px high.
  const auto anchors = container().read(tourAnchorsProvider);
  EXPECT_EQ(anchors.value(TourTarget::Widgets), QRectF(12, 36, 1336, 350));
  EXPECT_TRUE(anchors.contains(TourTarget::Timeline));
  EXPECT_TRUE(anchors.contains(TourTarget::Toolbar));
  EXPECT_TRUE(anchors.contains(TourTarget::Settings));
}

TEST(ShortcutTableTest, TwentyFourRowsInTheirGroups) {
  const auto& table = kShortcuts();
  ASSERT_EQ(table.size(), 24);
  QStringList keys;
  for (const ShortcutEntry& e : table) keys << e.keys;
  EXPECT_EQ(keys, (QStringList{"Ctrl+N",
                               "Ctrl+F",
                               "Ctrl+P",
                               "Ctrl+D",
                               "Ctrl+Z",
                               "Ctrl+Shift+Z",
                               "Ctrl+Y",
                               "Delete",
                               "Backspace",
                               "←",
                               "→",
                               "Shift+←",
                               "Shift+→",
                               "↑",
                               "↓",
                               "Shift+↑",
                               "Shift+↓",
                               "Ctrl+K",
                               "Ctrl+G",
                               "Ctrl+Shift+N",
                               "T",
                               "Ctrl+=",
                               QString::fromUtf8("Ctrl+\u2212"),
                               "Esc"}));
  EXPECT_EQ(shortcutGroups(), (QStringList{"Creating", "Editing", "Moving", "Getting around"}));
  int typingSafe = 0;
  for (const ShortcutEntry& e : table) typingSafe += e.activator.typingSafe ? 1 : 0;
  // The table has just as many rows without Ctrl: Delete and Backspace, eight arrow rows, T and
  // Esc, or 2 + 8 + 2 = 12. A new row may change this count as well as the list above.
  EXPECT_EQ(typingSafe, 12);
  // Counted from 0, row 19 is Ctrl+Shift+N. It stands near the end yet belongs to the first group,
  // so a row's place in the table does not tell its group.
  EXPECT_EQ(table[19].group, "Creating");
}

TEST(KeyActivatorTest, ModifiersMustMatchButTheKeypadFlagIsIgnored) {
  const KeyActivator shiftLeft{Qt::Key_Left, Qt::ShiftModifier, true};
  QKeyEvent plain(QEvent::KeyPress, Qt::Key_Left, Qt::NoModifier);
  // Arrow key events can carry the keypad flag on some platforms, so the comparison leaves it out;
  // Shift still has to match.
  QKeyEvent shifted(QEvent::KeyPress, Qt::Key_Left, Qt::ShiftModifier | Qt::KeypadModifier);
  QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Left, Qt::ShiftModifier, QString(), true);
  EXPECT_FALSE(shiftLeft.matches(plain));
  EXPECT_TRUE(shiftLeft.matches(shifted));
  EXPECT_TRUE(shiftLeft.matches(repeat));
  QLineEdit field;
  QWidget button;
  // The third value of the activator is what refuses the key while a text field has the focus. A
  // plain widget, or no focus at all, lets it through.
  EXPECT_FALSE(shiftLeft.accepts(shifted, &field));
  EXPECT_TRUE(shiftLeft.accepts(shifted, &button));
  EXPECT_TRUE(shiftLeft.accepts(shifted, nullptr));
  QLineEdit readOnlyStillTyping;
  readOnlyStillTyping.setReadOnly(true);
  // Text in a read-only field can still be selected and copied by key, so it counts as a text
  // field.
  EXPECT_TRUE(isInsideTextField(&readOnlyStillTyping));
}

}  // namespace
}  // namespace nolvex
