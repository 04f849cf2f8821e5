/*
 * Drives the attachment, property, comment and subtask sections inside a whole InspectorPanel, and
 * finally inside HomeScreen. Tests store a task, build a panel on its id, act on the section found
 * with findChild, then compare the stored row and the undo label. Rebuilds are called by hand,
 * standing in for the periodic ones, and events are drained so that queued updates land first.
 * Much of the concern is lifetime: drafts have to outlive rebuilds, file copies have to outlive
 * the panel, and a click may remove the very widget it landed on.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QTest>

#include "core/cells/Container.h"
#include "models/task/TaskBlockX.h"
#include "screens/HomeScreen.h"
#include "state/repository/PageStore.h"
#include "state/repository/TaskCells.h"
#include "state/repository/TaskFieldStore.h"
#include "state/repository/TaskRepository.h"
#include "state/repository/TaskStore.h"
#include "state/repository/UndoManager.h"
#include "state/shell/Selection.h"
#include "support/AppFixture.h"
#include "support/EventLoopWait.h"
#include "support/FakeFilePicker.h"
#include "widgets/home/PaneOutline.h"
#include "widgets/inspector/AttachmentsSection.h"
#include "widgets/inspector/ChecklistParts.h"
#include "widgets/inspector/CommentField.h"
#include "widgets/inspector/CommentsSection.h"
#include "widgets/inspector/InspectorPanel.h"
#include "widgets/inspector/MultiSelectToolbar.h"
#include "widgets/inspector/PropertiesRow.h"
#include "widgets/inspector/SubtasksSection.h"

namespace nolvex {
namespace {

// The small sections as the panel places them: each write is the undo step its label names.
class SmallSectionsPanelTest : public testing::AppFixture {
 protected:
  TaskRepository& repo() { return *container().read(taskRepositoryProvider); }
  std::optional<QString> undoLabel() {
    return container().read(undoManagerProvider).state().undoLabel;
  }
  // Reads the row afresh, since a TaskBlock held by a test is a copy that does not follow later
  // writes. The id must exist, because both the result and the optional in it are unwrapped.
  TaskBlock stored(const QString& id) { return *repo().tasks().getBlock(id).value(); }
  static QDateTime smallSectionsAt(int hour, int minute) {
    return QDateTime(QDate(2025, 6, 10), QTime(hour, minute));
  }
  // A task from 11:00 to 12:00 today, not yet begun, so nothing is locked.
  TaskBlock task(const QString& title) {
    auto created = repo().tasks().createBlock(smallSectionsAt(11, 0), smallSectionsAt(12, 0),
                                              {.title = title});
    EXPECT_TRUE(created);
    return stored(created->id);
  }
  // Drains before the rebuild so that updates queued during construction are in place when the
  // sections are laid out. The caller owns the panel, and resetting the pointer closes it.
  std::unique_ptr<InspectorPanel> panel(const QString& id) {
    auto made = std::make_unique<InspectorPanel>(container(), id);
    made->resize(480, 900);
    testing::drainEvents();
    made->rebuild();
    return made;
  }
  // Creates the missing parent folders below the fixture's root, as QFile::open does not make
  // them, and returns the absolute path.
  QString writeFile(const QString& relative) {
    const QString path = QDir(root()).filePath(relative);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("bytes");
    return path;
  }
};

TEST_F(SmallSectionsPanelTest, PickedFilesAreOneUndoStepAfterTheOldOnes) {
  auto picker = testing::installFakeFilePicker(container());
  const QString old = writeFile("mine/old.txt");
  const TaskBlock row = task(QStringLiteral("Files"));
  ASSERT_TRUE(repo().fields().setAttachments(row.id, {old}));
  // The fake picker hands back these paths in place of a dialog.
  picker->openAnswer = {writeFile("picked/a.txt"), writeFile("picked/b.pdf"),
                        writeFile("picked/c.png")};
  auto shown = panel(row.id);
  auto* section = shown->findChild<AttachmentsSection*>();
  ASSERT_TRUE(section);
  // Taken after the setup writes, so that only the steps made by picking are counted.
  const int stepsBefore = container().read(undoManagerProvider).undoCount();

  section->_addFiles();
  // Copying finishes later than the call, so the test pumps events until one old and three picked
  // paths are stored.
  ASSERT_TRUE(
      testing::pumpUntil([&] { return TaskBlockX::attachments(stored(row.id)).size() == 4; }));
  testing::drainEvents();
  const QStringList now = TaskBlockX::attachments(stored(row.id));
  EXPECT_EQ(now[0], old);
  const char* bases[] = {"_a-", "_b-", "_c-"};
  // Picked files follow the old one in the order they were picked. Their stored names carry more
  // than the base name, so only the part around it is checked: a.txt must contain "_a-".
  for (int index = 0; index < 3; ++index) {
    EXPECT_TRUE(QFileInfo(now[index + 1]).fileName().contains(QLatin1String(bases[index])));
  }
  EXPECT_EQ(undoLabel(), QStringLiteral("Update attachments"));
  // Three files add a single step, so one undo takes the whole pick back.
  EXPECT_EQ(container().read(undoManagerProvider).undoCount(), stepsBefore + 1);
}

TEST_F(SmallSectionsPanelTest, CopiesFinishingAfterThePanelClosedAreStillAttached) {
  auto picker = testing::installFakeFilePicker(container());
  const QString old = writeFile("mine/old.txt");
  const TaskBlock row = task(QStringLiteral("Closed meanwhile"));
  ASSERT_TRUE(repo().fields().setAttachments(row.id, {old}));
  picker->openAnswer = {writeFile("picked/late.txt")};
  auto shown = panel(row.id);
  auto* section = shown->findChild<AttachmentsSection*>();
  ASSERT_TRUE(section);

  section->_addFiles();
  // Destroys the panel, and the section with it, right after the copy was started. The work must
  // not reach back into the widget, and the section pointer is dead from here on.
  shown.reset();
  ASSERT_TRUE(
      testing::pumpUntil([&] { return TaskBlockX::attachments(stored(row.id)).size() == 2; }));
  const QStringList now = TaskBlockX::attachments(stored(row.id));
  // The finished copy is appended to the attachments already stored and does not replace them.
  EXPECT_EQ(now[0], old);
  EXPECT_TRUE(QFileInfo(now[1]).fileName().contains(QStringLiteral("_late-")));
  // The stored path must point to a file on disk, not merely be recorded in the row.
  EXPECT_TRUE(QFileInfo(now[1]).isFile());
  EXPECT_EQ(undoLabel(), QStringLiteral("Update attachments"));
}

TEST_F(SmallSectionsPanelTest, TypedTextStaysAcrossTheEverySecondRebuild) {
  const TaskBlock row = task(QStringLiteral("Typing"));
  ASSERT_TRUE(repo().fields().setProperty(row.id, QStringLiteral("author"), QStringLiteral("Ann")));
  ASSERT_TRUE(repo().fields().addComment(row.id, QStringLiteral("first")));
  auto shown = panel(row.id);
  auto* fields = shown->findChild<PropertiesRow*>();
  auto* comments = shown->findChild<CommentsSection*>();
  auto* subtasks = shown->findChild<SubtasksSection*>();
  ASSERT_TRUE(fields && comments && subtasks);
  ASSERT_EQ(fields->rows().size(), 1);
  ASSERT_EQ(comments->rows().size(), 1);
  // Leaves four unsaved drafts: a changed property value, a new comment, an edit of an existing
  // comment and a new subtask. None is committed, so the widgets alone hold them.
  fields->rows().front()->value()->setText(QStringLiteral("Ann Lee"));
  comments->addRow()->field()->setPlainText(QStringLiteral("half a thought"));
  comments->rows().front()->editControl()->click();
  comments->rows().front()->field()->setPlainText(QStringLiteral("first, edited"));
  subtasks->addRow()->field()->setText(QStringLiteral("next step"));

  for (int tick = 1; tick <= 3; ++tick) {
    // Moves the test clock on a second each time, as the rebuilds of a running app would see it.
    clock().set(testing::defaultTestNow().addSecs(tick));
    shown->rebuild();
  }
  // Another write to the task rebuilds every section with the new row.
  ASSERT_TRUE(repo().fields().addComment(row.id, QStringLiteral("second")));
  testing::drainEvents();
  shown->rebuild();
  // The same widget must be reused: a newly built one would start from the stored "Ann" and lose
  // "Ann Lee". The other section pointers are used below on the same condition.
  EXPECT_EQ(shown->findChild<PropertiesRow*>(), fields);
  EXPECT_EQ(fields->rows().front()->value()->text(), "Ann Lee");
  EXPECT_EQ(comments->addRow()->field()->toPlainText(), "half a thought");
  // The new comment gets its own line while the first stays in edit mode with its draft.
  ASSERT_EQ(comments->rows().size(), 2);
  EXPECT_TRUE(comments->rows().front()->isEditing());
  EXPECT_EQ(comments->rows().front()->field()->toPlainText(), "first, edited");
  EXPECT_EQ(subtasks->addRow()->field()->text(), "next step");
}

TEST_F(SmallSectionsPanelTest, EachSectionWritesItsOwnUndoStep) {
  const TaskBlock row = task(QStringLiteral("Steps"));
  ASSERT_TRUE(
      repo().fields().setProperty(row.id, QStringLiteral("status"), QStringLiteral("open")));
  ASSERT_TRUE(repo().pages().setHiddenSections(row.id, 1, {}));
  auto shown = panel(row.id);
  // The reference stays good for the whole test, while state() is read again after each action.
  // Each label is checked before the next write replaces it.
  UndoManager& undo = container().read(undoManagerProvider);

  auto* fields = shown->findChild<PropertiesRow*>();
  ASSERT_TRUE(fields);
  // Return commits the value even though its text was not changed.
  QTest::keyClick(fields->rows().front()->value(), Qt::Key_Return);
  EXPECT_EQ(undo.state().undoLabel, "Set field");

  auto* subtasks = shown->findChild<SubtasksSection*>();
  ASSERT_TRUE(subtasks && subtasks->addRow());
  subtasks->addRow()->field()->setText(QStringLiteral("child"));
  subtasks->addRow()->_add();
  // Adding a subtask creates the block and then files it under its parent, so the label left on
  // top is that of the second step.
  EXPECT_EQ(undo.state().undoLabel, "Set parent");

  auto* comments = shown->findChild<CommentsSection*>();
  ASSERT_TRUE(comments);
  comments->addRow()->field()->setPlainText(QStringLiteral("note"));
  comments->addRow()->_add();
  EXPECT_EQ(undo.state().undoLabel, "Add comment");
  testing::drainEvents();
  shown->rebuild();

  // Hiding the comments takes them off the page as the page's own step.
  comments->closeControl()->click();
  testing::drainEvents();
  shown->rebuild();
  // The section must be gone from the panel's children, not just hidden, or findChild would still
  // return it.
  EXPECT_EQ(shown->findChild<CommentsSection*>(), nullptr);
}

TEST_F(SmallSectionsPanelTest, OpeningASubtaskOrLeavingTheSelectionReplacesThePaneSafely) {
  const TaskBlock parent = task(QStringLiteral("Parent"));
  // Two unwraps: the outer one for the result of the write, the inner one for the optional block
  // in it.
  const TaskBlock child = **repo().pages().addSubtask(parent.id, QStringLiteral("Child"));
  HomeScreen screen(container());
  screen.resize(1360, 860);
  screen.show();
  testing::drainEvents();
  // Waits for the pane to build its panel, since that may take several rounds of events. It gives
  // up after 20 and returns null, which the callers assert on, so a panel that does not appear
  // fails the test instead of hanging it.
  const auto shownPanel = [&screen] {
    InspectorPanel* found = nullptr;
    for (int i = 0; i < 20 && !found; ++i) {
      testing::drainEvents();
      found = screen.topPane()->findChild<InspectorPanel*>();
    }
    return found;
  };
  container().read(selectionProvider).selectOnly(parent.id);
  InspectorPanel* first = shownPanel();
  ASSERT_NE(first, nullptr);
  first->rebuild();
  auto* subtasks = first->findChild<SubtasksSection*>();
  ASSERT_TRUE(subtasks);
  ASSERT_EQ(subtasks->rows().size(), 1);
  // The click takes the panel away with the line that was clicked.
  QTest::mouseClick(subtasks->rows().front()->title(), Qt::LeftButton);
  testing::drainEvents();
  EXPECT_EQ(container().read(selectionProvider).state().ids(), QStringList{child.id});
  InspectorPanel* second = shownPanel();
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->taskId(), child.id);

  // Two selected tasks swap the single-task panel for the summary toolbar, whose close control
  // clears the selection and so removes the toolbar itself.
  container().read(selectionProvider).selectMany({parent.id, child.id});
  testing::drainEvents();
  auto* summary = screen.topPane()->findChild<MultiSelectToolbar*>();
  ASSERT_NE(summary, nullptr);
  QTest::mouseClick(summary->closeControl(), Qt::LeftButton);
  testing::drainEvents();
  EXPECT_FALSE(container().read(selectionProvider).state().hasSelection());
  EXPECT_EQ(screen.topPane()->findChild<MultiSelectToolbar*>(), nullptr);
}

}  // namespace
}  // namespace nolvex
