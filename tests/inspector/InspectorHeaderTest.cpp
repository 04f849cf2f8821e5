/*
 * Drives an InspectorHeader on its own, without the panel that hosts it. Each case resizes the
 * header or hands it a task row through showTask, works its buttons and fields as a user would,
 * and then reads the outcome from the repository, the undo label, the selection or the child
 * widgets. The header draws the row it was given, so the cases re-read a saved task and call
 * showTask again before checking how a write looks.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "core/cells/Container.h"
#include "models/task/TaskBlockX.h"
#include "state/repository/TaskCells.h"
#include "state/repository/TaskCompletionStore.h"
#include "state/repository/TaskFieldStore.h"
#include "state/repository/TaskRepository.h"
#include "state/repository/TaskStore.h"
#include "state/repository/UndoManager.h"
#include "state/shell/Selection.h"
#include "state/shell/WorkspaceCells.h"
#include "support/AppFixture.h"
#include "theme/BundledFonts.h"
#include "theme/ThemeColors.h"
#include "widgets/common/TooltipFilter.h"
#include "widgets/inspector/ContentScale.h"
#include "widgets/inspector/IconPickerRow.h"
#include "widgets/inspector/InspectorHeader.h"
#include "widgets/inspector/NavBtn.h"
#include "widgets/inspector/PageNavigator.h"
#include "widgets/inspector/TagSummary.h"
#include "widgets/inspector/TimeLogButton.h"
#include "widgets/inspector/TimeLogDialog.h"
#include "widgets/inspector/TitleField.h"

namespace nolvex {
namespace {

// Holds one header for the length of a case. The base fixture is built first, so container() is
// ready when header_ is constructed, and header_ is destroyed before the container it reads from.
class InspectorHeaderTest : public testing::AppFixture {
 protected:
  // The navigator is created without a parent. The header takes it in as a child, which placeOf
  // relies on, since mapTo needs the header to be an ancestor.
  InspectorHeaderTest() : header_(container(), new PageNavigator(container())) {
    header_.resize(800, 80);
  }
  TaskRepository& repo() { return *container().read(taskRepositoryProvider); }
  // Dereferences the lookup without a check, so the id must belong to a task that exists.
  TaskBlock stored(const QString& id) { return *repo().tasks().getBlock(id).value(); }
  std::optional<QString> undoLabel() {
    return container().read(undoManagerProvider).state().undoLabel;
  }
  // A one-hour task from 10:00 to 11:00 on 10 June 2025. The cases pass the locked state to
  // showTask themselves, so these hours do not decide it.
  TaskBlock createTask(const QString& title) {
    const QDateTime ten(QDate(2025, 6, 10), QTime(10, 0));
    return *repo().tasks().createBlock(ten, ten.addSecs(3600), {.title = title});
  }
  // A child's place in the header's own coordinates.
  QRect placeOf(QWidget* child) {
    return QRect(child->mapTo(&header_, QPoint(0, 0)), child->size());
  }
  InspectorHeader header_;
};

// Pins the boundary from both sides: 599 pixels gives the column and 600 gives the single row. The
// position checks compare edges strictly, so the parts may not overlap in either form.
TEST_F(InspectorHeaderTest, TakesTheColumnFormBelowSixHundredPixels) {
  header_.show();
  header_.resize(599, 120);
  // Layout work runs from the event loop, so positions are read only after it has had a turn.
  QTest::qWait(1);
  EXPECT_EQ(header_.form(), HeaderForm::column);
  // Controls row, then the navigator across the width, then the title.
  EXPECT_LT(placeOf(header_.closeButton()).bottom(), placeOf(header_.navigator()).top());
  EXPECT_LT(placeOf(header_.navigator()).bottom(), placeOf(header_.titleField()).top());
  // Equal widths show that in the column form the navigator has a full line to itself, as the
  // title does.
  EXPECT_EQ(placeOf(header_.navigator()).width(), placeOf(header_.titleField()).width());
  header_.resize(600, 120);
  QTest::qWait(1);
  EXPECT_EQ(header_.form(), HeaderForm::oneRow);
  EXPECT_LT(placeOf(header_.iconPicker()).right(), placeOf(header_.navigator()).left());
  EXPECT_LT(placeOf(header_.navigator()).right(), placeOf(header_.titleField()).left());
  EXPECT_LT(placeOf(header_.titleField()).right(), placeOf(header_.closeButton()).left());
  // The parts have different heights, so the row is checked by its centre line and not by top
  // edges.
  EXPECT_EQ(placeOf(header_.navigator()).center().y(), placeOf(header_.closeButton()).center().y());
}

TEST_F(InspectorHeaderTest, FocusFlagAndCloseWriteAndClear) {
  const TaskBlock row = createTask("Plan");
  // The second argument is the lock and the third says whether the title field is shown, as later
  // cases confirm by passing true and false.
  header_.showTask(row, false, true);
  const TarpinColors& colors = container().read(themeColorsProvider).state();
  EXPECT_EQ(header_.focusButton()->ink(), colors.textMuted);
  EXPECT_TRUE(header_.focusButton()->toolTip().isEmpty());
  header_.focusButton()->click();
  EXPECT_TRUE(stored(row.id).highFocus);
  EXPECT_EQ(undoLabel(), "Toggle focus");
  // The click wrote to the repository. The saved row goes back into the header so that the ink is
  // judged against the new flag: muted when off, accent when on.
  header_.showTask(stored(row.id), false, true);
  EXPECT_EQ(header_.focusButton()->ink(), colors.accent);

  // The cross works through the selection: clearing it is the whole effect checked here, so
  // something has to be selected first.
  container().read(selectionProvider).selectOnly(row.id);
  EXPECT_TRUE(header_.closeButton()->toolTip().isEmpty());
  header_.closeButton()->click();
  EXPECT_TRUE(container().read(selectionProvider).state().ids().isEmpty());
}

// The lock passed to showTask closes the title alone. Tags, icon and focus flag are not only left
// enabled but are each written through to the stored task.
TEST_F(InspectorHeaderTest, ALockedTaskKeepsItsTagsIconAndFocusButNotItsTitle) {
  const TaskBlock row = createTask("Locked");
  header_.showTask(row, true, true);
  EXPECT_FALSE(header_.titleField()->isEnabled());
  EXPECT_TRUE(header_.tags()->isEnabled());
  EXPECT_TRUE(header_.iconPicker()->isEnabled());
  header_.tags()->startEditing();
  header_.tags()->field()->setText("Home");
  header_.tags()->commit();
  // Typed as "Home" and stored as "home": tags are lower-cased on the way in.
  EXPECT_EQ(TaskBlockX::tags(stored(row.id)), QStringList{"home"});
  header_.iconPicker()->applyAnswer(QStringLiteral("A"));
  EXPECT_EQ(stored(row.id).icon, "A");
  header_.focusButton()->click();
  EXPECT_TRUE(stored(row.id).highFocus);
}

// Covers the two placeholders of an empty title and the delay between typing and saving. Without
// an icon the hint is "Untitled", with one it is "Named by icon".
TEST_F(InspectorHeaderTest, TitleHintsAndTheSavePause) {
  const TaskBlock plain = createTask("");
  header_.showTask(plain, false, true);
  EXPECT_EQ(header_.titleField()->placeholderText(), "Untitled");
  TaskBlock iconed = createTask("");
  // The icon is written after creation, so the local copy in iconed is out of date and the header
  // gets the stored row.
  repo().fields().setIcon(iconed.id, QStringLiteral("🚀"));
  header_.showTask(stored(iconed.id), false, true);
  EXPECT_EQ(header_.titleField()->placeholderText(), "Named by icon");

  header_.showTask(plain, false, true);
  QTest::keyClicks(header_.titleField(), "Walk");
  // Key presses alone do not write. The text waits in the header, which keeps a rename from
  // becoming one undo step per letter.
  EXPECT_EQ(stored(plain.id).title, "");
  // Showing another task while text is waiting forces the save. The header has to write to the old
  // id before it takes on the new one, or "Walk" would land on the iconed task.
  header_.showTask(stored(iconed.id), false, true);
  EXPECT_EQ(stored(plain.id).title, "Walk") << "the typing goes to the task it was typed for";
  EXPECT_EQ(stored(iconed.id).title, "");
  EXPECT_EQ(undoLabel(), "Rename block");

  header_.showTask(stored(plain.id), false, false);
  EXPECT_TRUE(header_.titleField()->isHidden());
}

// The content scale reaches the title font but not the icon picker or the focus button, whose
// sizes must come out unchanged.
TEST_F(InspectorHeaderTest, TheTitleFollowsTheTextScaleWhileIconsKeepTheirSize) {
  // Must run before the family check: QFontInfo reports the font really in use, and an
  // unregistered family would be replaced by a fallback.
  registerBundledFonts();
  const TaskBlock row = createTask("Scaled");
  header_.showTask(row, false, true);
  const int base = header_.titleField()->font().pixelSize();
  EXPECT_EQ(QFontInfo(header_.titleField()->font()).family(), "Space Grotesk");
  EXPECT_TRUE(header_.titleField()->font().bold());
  const QSize icon = header_.iconPicker()->size();
  const QSize focus = header_.focusButton()->size();
  container().set(contentScaleProvider, 1.15);
  // Rounded to the nearest pixel: a base of 20 at 1.15 gives 23. Setting the cell is enough, with
  // no second showTask.
  EXPECT_EQ(header_.titleField()->font().pixelSize(), std::lround(base * 1.15));
  EXPECT_EQ(header_.iconPicker()->size(), icon);
  EXPECT_EQ(header_.focusButton()->size(), focus);
  // A scale other than 1 is marked on the control by an accented label.
  EXPECT_TRUE(header_.scaleControl()->labelAccented());
}

// Follows the button from nothing logged, through a total of two spans, to a third span added from
// the dialog. The task is shown as locked throughout.
TEST_F(InspectorHeaderTest, TheTimeLogButtonShowsTheTotalAndLogsASpanAsOneStep) {
  const TaskBlock row = createTask("Worked");
  header_.showTask(row, true, true);
  TimeLogButton* button = header_.timeLogButton();
  ASSERT_NE(button, nullptr);
  const TarpinColors& colors = container().read(themeColorsProvider).state();
  // Nothing logged: the icon alone, muted, with its own wait before the tooltip.
  EXPECT_TRUE(button->totalText().isEmpty());
  EXPECT_EQ(button->toolTip(), "Log time worked");
  EXPECT_EQ(button->ink(), colors.textMuted);
  // With no total to show, the hint is a square around the icon. Once there is text the width
  // exceeds the height.
  EXPECT_EQ(button->sizeHint().width(), button->sizeHint().height());
  EXPECT_EQ(Tooltips::waitOf(button), 400);

  const QDateTime nine(QDate(2025, 6, 10), QTime(9, 0));
  ASSERT_TRUE(repo().completion().logTimeSegment(row.id, nine, nine.addSecs(3600)));
  // This span, 8:30 to 9:00, ends where the first one, 9:00 to 10:00, begins. They touch without
  // overlapping, so the total is 60 + 30 minutes, "1h 30m".
  ASSERT_TRUE(repo().completion().logTimeSegment(row.id, nine.addSecs(-1800), nine));
  header_.showTask(stored(row.id), true, true);
  EXPECT_EQ(button->totalText(), "1h 30m");
  EXPECT_EQ(button->toolTip(), "1h 30m logged · add another span");
  EXPECT_EQ(button->ink(), colors.textSecondary);
  EXPECT_GT(button->sizeHint().width(), button->sizeHint().height());

  // The header of a locked task still logs: one span, one step.
  button->click();
  auto* dialog = header_.window()->findChild<TimeLogDialog*>();
  // The dialog may be a child of the header's window or a modal window of its own, so both places
  // are searched.
  if (!dialog) dialog = qobject_cast<TimeLogDialog*>(QApplication::activeModalWidget());
  ASSERT_NE(dialog, nullptr);
  dialog->logButton()->click();
  testing::drainEvents();
  const auto spans = TaskBlockX::completedSegments(stored(row.id));
  // The two spans logged directly plus one from the dialog. A second write from the same click
  // would make four.
  ASSERT_EQ(spans.size(), 3);
  // The dialog was confirmed with its fields untouched, so its proposed span ends at the fixture's
  // current time.
  EXPECT_EQ(spans.back().end, testing::defaultTestNow());
  EXPECT_EQ(undoLabel(), "Log time");
}

}  // namespace
}  // namespace nolvex
