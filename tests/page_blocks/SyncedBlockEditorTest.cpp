/*
 * Checks the placeholder block that shows a block living on another task's page. Sources are
 * written to the real repository, settle() gives the index time to follow, and an editor made by
 * editorFor() then shows one of three faces: choose, missing or source. Changes travel two ways:
 * edits made inside the source view go to the source's page in the repository, while choosing a
 * source or unsyncing changes the placeholder and arrives in `reports`. Many tests therefore check
 * both the repository and `reports`, to show that a change went one way and not the other.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include "core/cells/Container.h"
#include "models/task/TaskBlockX.h"
#include "state/repository/PageStore.h"
#include "state/repository/TaskCells.h"
#include "state/repository/TaskRepository.h"
#include "state/repository/TaskStore.h"
#include "state/repository/TaskTrashStore.h"
#include "state/repository/UndoManager.h"
#include "support/AppFixture.h"
#include "support/EventLoopWait.h"
#include "theme/ThemeColors.h"
#include "widgets/common/SnackBar.h"
#include "widgets/common/SnackBarHost.h"
#include "widgets/inspector/DescriptionField.h"
#include "widgets/inspector/pageblocks/BlockField.h"
#include "widgets/inspector/pageblocks/EditorForBlock.h"
#include "widgets/inspector/pageblocks/GhostButton.h"
#include "widgets/inspector/pageblocks/HeadingEditors.h"
#include "widgets/inspector/pageblocks/SyncedBlockEditor.h"
#include "widgets/inspector/pageblocks/SyncedPicker.h"

namespace nolvex {
namespace {

// The text goes into `body` whatever the kind; a heading's title has to be set separately, as the
// editing test does.
PageBlock syncedTestBlock(const QString& id, PageBlockKind kind, const QString& body = {}) {
  PageBlock block;
  block.id = id;
  block.kind = kind;
  block.body = body;
  return block;
}

// The placeholder blocks exist only as editor input and are not stored on any page, so what the
// repository holds is just the sources a test wrote.
class SyncedBlockEditorTest : public testing::AppFixture {
 protected:
  SyncedBlockEditorTest() {
    new QVBoxLayout(&window);
    window.resize(460, 400);
    // Keep the task list watched, as the open inspector does.
    container().listen(syncedIndexProvider, &window, [](const auto&) {});
  }

  TaskRepository& repo() { return *container().read(taskRepositoryProvider); }
  // value() is taken without a check, so a test depends on the creation succeeding. An empty title
  // is allowed and gives the untitled task used below.
  QString taskTitled(const QString& title) {
    return repo().tasks().createUnscheduled(title).value().id;
  }
  void settle() {
    // The condition is never true, so the event loop is pumped until the limit of 60 runs out.
    // This leaves room for the synced index to take in repository changes before an editor looks
    // them up.
    testing::pumpUntil([] { return false; }, 60);
  }
  // Reads the task from the repository anew, so it shows what was stored and not what an editor
  // holds. A failed read of the page gives an empty list, on which a caller's front() would not be
  // valid.
  QList<PageBlock> blocksOf(const QString& taskId, int page) {
    return TaskBlockX::pageBlocksFor(*repo().tasks().getBlock(taskId).value(), page)
        .valueOr(QList<PageBlock>());
  }

  // The block's id is fixed to "placeholder", so a test can tell the placeholder's id from its
  // source's in a report. Each call adds one more editor to the same window.
  SyncedBlockEditor* editorFor(const QString& sourceId, bool hidden = false) {
    PageBlock block = syncedTestBlock(QStringLiteral("placeholder"), PageBlockKind::synced);
    block.sourceId = sourceId;
    block.hidden = hidden;
    BlockEditorInput input;
    input.block = block;
    input.onChanged = [this](const PageBlock& changed) { reports.push_back(changed); };
    auto* editor = qobject_cast<SyncedBlockEditor*>(editorForBlock(container(), input, &window));
    window.layout()->addWidget(editor);
    window.show();
    // From a test's second editor on, the window is already visible, and Qt does not show a child
    // added to it at once. Without this call the isVisible() checks would depend on the event loop
    // having run.
    editor->show();
    return editor;
  }

  QWidget window;
  std::vector<PageBlock> reports;
};

TEST_F(SyncedBlockEditorTest, SaysWhereTheSourceLives) {
  const QString plan = taskTitled(QStringLiteral("Plan"));
  // A task starts with page 1, so the pages added here are numbered 2 and 3.
  ASSERT_EQ(repo().pages().addPage(plan).value(), 2);
  ASSERT_EQ(repo().pages().addPage(plan).value(), 3);
  ASSERT_TRUE(repo().pages().setPageBlocks(
      plan, 3, {syncedTestBlock("p3", PageBlockKind::heading, "Third")}));
  ASSERT_TRUE(repo().pages().setPageBlocks(
      plan, 1, {syncedTestBlock("p1", PageBlockKind::heading, "First")}));
  const QString untitled = taskTitled(QString());
  ASSERT_TRUE(repo().pages().setPageBlocks(
      untitled, 1, {syncedTestBlock("u1", PageBlockKind::text, "words")}));
  settle();
  // The page number is named for page 3 but left out for page 1, so a source on the first page
  // reads just "Synced from Plan".
  EXPECT_EQ(editorFor("p3")->fromText(), QStringLiteral("Synced from Plan \u00b7 page 3"));
  EXPECT_EQ(editorFor("p1")->fromText(), QStringLiteral("Synced from Plan"));
  SyncedBlockEditor* blank = editorFor("u1");
  EXPECT_EQ(blank->fromText(), QStringLiteral("Synced from Untitled task"));
  EXPECT_EQ(blank->face(), SyncedBlockEditor::Face::source);
  ASSERT_NE(blank->sourceView(), nullptr);
}

TEST_F(SyncedBlockEditorTest, ChoosesShowsMissingAndKeepsTheSourceId) {
  // An id of nothing but spaces counts as no source, so the editor asks for one instead of
  // reporting a missing block.
  SyncedBlockEditor* none = editorFor(QStringLiteral("  "));
  EXPECT_EQ(none->face(), SyncedBlockEditor::Face::choose);
  EXPECT_TRUE(none->chooseButton()->isVisible());
  EXPECT_EQ(none->chooseButton()->text(), QStringLiteral("Choose a block to sync"));

  SyncedBlockEditor* gone = editorFor(QStringLiteral("vanished"));
  EXPECT_EQ(gone->face(), SyncedBlockEditor::Face::missing);
  EXPECT_TRUE(gone->missingText()->isVisible());
  EXPECT_EQ(gone->missingText()->text(),
            QStringLiteral("The original of this synced block was deleted, or is somewhere it "
                           "can no longer be shown from."));
  EXPECT_EQ(gone->chooseAnotherButton()->text(), QStringLiteral("Choose another"));
  // Showing either face must not change the placeholder: the unresolved source id stays in the
  // block, which is what lets the source be found again below.
  EXPECT_TRUE(reports.empty());

  // The source coming back into the index shows it again.
  const QString task = taskTitled(QStringLiteral("Back"));
  ASSERT_TRUE(repo().pages().setPageBlocks(
      task, 1, {syncedTestBlock("vanished", PageBlockKind::text, "here again")}));
  settle();
  // The editor was given no new input in between; it followed the index because its source id
  // "vanished" now resolves.
  EXPECT_EQ(gone->face(), SyncedBlockEditor::Face::source);
}

TEST_F(SyncedBlockEditorTest, EditingThroughThePlaceholderStoresTheSourcesPage) {
  const QString plan = taskTitled(QStringLiteral("Plan"));
  PageBlock heading = syncedTestBlock("h1", PageBlockKind::heading);
  heading.title = QStringLiteral("Old heading");
  ASSERT_TRUE(repo().pages().setPageBlocks(plan, 1, {heading}));
  settle();
  SyncedBlockEditor* editor = editorFor("h1");
  auto* headingEditor = qobject_cast<HeadingEditor*>(editor->sourceView());
  ASSERT_NE(headingEditor, nullptr);
  BlockField* field = headingEditor->findChild<BlockField*>();
  ASSERT_NE(field, nullptr);
  field->editor()->setFocus();
  // A newly focused field has its cursor at the start, so without End the "!" would come before
  // "Old heading".
  QTest::keyClick(field->editor(), Qt::Key_End);
  QTest::keyClicks(field->editor(), QStringLiteral("!"));
  // Stands in for the typing pause, after which the field would save by itself.
  field->flushPending();
  // The edit passes from the inner heading editor to the source's page in the repository, where it
  // also becomes an undo step with its own label.
  EXPECT_EQ(blocksOf(plan, 1).front().title, QStringLiteral("Old heading!"));
  EXPECT_EQ(container().read(undoManagerProvider).state().undoLabel,
            QStringLiteral("Edit page blocks"));
  EXPECT_TRUE(reports.empty());  // the placeholder itself is not reported
}

TEST_F(SyncedBlockEditorTest, AnEditWhoseSourceJustWentIsReportedOnce) {
  const QString plan = taskTitled(QStringLiteral("Plan"));
  ASSERT_TRUE(repo().pages().setPageBlocks(
      plan, 1, {syncedTestBlock("h1", PageBlockKind::heading, "Old")}));
  settle();
  SyncedBlockEditor* editor = editorFor("h1");
  BlockField* field = editor->sourceView()->findChild<BlockField*>();
  ASSERT_NE(field, nullptr);
  // The source's task goes to the trash before the pause ends.
  ASSERT_TRUE(repo().trash().deleteBlock(plan));
  // There is no settle() after the trashing, so the editor is still showing the source's field
  // when the typing comes. The failure then has to be noticed when the edit is saved.
  field->editor()->setFocus();
  QTest::keyClicks(field->editor(), QStringLiteral("x"));
  field->flushPending();
  SnackBar& bar = windowSnackBar(container(), &window);
  // The lost edit is told to the user in the snack bar of the editor's own window.
  EXPECT_EQ(bar.message(), QStringLiteral("That block is gone \u2014 this change was not saved"));
}

TEST_F(SyncedBlockEditorTest, UnsyncCopiesTheSourceGroupUnderThePlaceholdersId) {
  const QString plan = taskTitled(QStringLiteral("Plan"));
  PageBlock group = syncedTestBlock("g", PageBlockKind::frame);
  group.children = {syncedTestBlock("c1", PageBlockKind::text, "one"),
                    syncedTestBlock("c2", PageBlockKind::divider)};
  ASSERT_TRUE(repo().pages().setPageBlocks(plan, 1, {group}));
  settle();
  // Hidden is set on the placeholder and not on the group, so a hidden copy proves that the flag
  // came from the placeholder.
  SyncedBlockEditor* editor = editorFor("g", /*hidden=*/true);
  editor->unsyncButton()->click();
  ASSERT_EQ(reports.size(), 1u);
  // The copy takes its id and hidden flag from the placeholder, and its kind and children from the
  // source. The children keep their ids, so "c1" is then found both in the copy and in the source.
  const PageBlock& copy = reports.back();
  EXPECT_EQ(copy.id, QStringLiteral("placeholder"));
  EXPECT_TRUE(copy.hidden);
  EXPECT_EQ(copy.kind, PageBlockKind::frame);
  ASSERT_EQ(copy.children.size(), 2);
  EXPECT_EQ(copy.children[0].id, QStringLiteral("c1"));
  EXPECT_EQ(copy.children[0].body, QStringLiteral("one"));
  EXPECT_EQ(blocksOf(plan, 1).front().id, QStringLiteral("g"));  // the source is untouched
}

TEST_F(SyncedBlockEditorTest, ThePickerOffersOnlyBlocksThatMayBeShown) {
  const QString plan = taskTitled(QStringLiteral("Plan"));
  PageBlock holder = syncedTestBlock("holder", PageBlockKind::frame);
  // A synced block inside a frame. The frame "group" has no such child and is offered, so it is
  // this child that keeps "holder" out of the list.
  PageBlock inner = syncedTestBlock("inner", PageBlockKind::synced);
  inner.sourceId = QStringLiteral("t1");
  holder.children = {inner};
  PageBlock group = syncedTestBlock("group", PageBlockKind::frame);
  ASSERT_TRUE(repo().pages().setPageBlocks(
      plan, 1,
      {syncedTestBlock("t1", PageBlockKind::text, "Groceries"),
       syncedTestBlock("empty", PageBlockKind::text), syncedTestBlock("d", PageBlockKind::divider),
       syncedTestBlock("s", PageBlockKind::spacer), syncedTestBlock("toc", PageBlockKind::tableOfContents),
       syncedTestBlock("notes", PageBlockKind::pageNotes), holder, group}));
  settle();
  SyncedBlockEditor* editor = editorFor(QString());
  editor->chooseButton()->click();
  SyncedPicker* picker = editor->picker();
  ASSERT_NE(picker, nullptr);
  EXPECT_EQ(picker->windowTitle(), QStringLiteral("Sync a block"));
  EXPECT_EQ(picker->searchField()->placeholderText(), QStringLiteral("Search blocks and tasks"));
  // focusWidget() names the child that has the focus within the picker, so the check does not need
  // the picker to be the active window.
  EXPECT_EQ(picker->focusWidget(), picker->searchField());
  QStringList offered;
  for (SyncedPickRow* row : picker->rows()) offered << row->home().block.id;
  // Sorted so that the test does not depend on the order of the rows.
  offered.sort();
  // Four of the eight top-level blocks remain. The text without words, the table of contents, the
  // page notes and the frame with a synced child are left out, while a divider, a spacer and an
  // empty frame are offered.
  EXPECT_EQ(offered, (QStringList{"d", "group", "s", "t1"}));

  picker->searchField()->setText(QStringLiteral("zzz"));
  EXPECT_TRUE(picker->rows().isEmpty());
  EXPECT_EQ(picker->emptyText(), QStringLiteral("Nothing matches that."));
  // Lower case on purpose: "groc" has to find "Groceries".
  picker->searchField()->setText(QStringLiteral("groc"));
  ASSERT_EQ(picker->rows().size(), 1);
  // One click both picks the source and reports the placeholder, which keeps its own id and gains
  // the source id "t1".
  picker->rows().front()->click();
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports.back().sourceId, QStringLiteral("t1"));
  EXPECT_EQ(reports.back().id, QStringLiteral("placeholder"));
}

TEST_F(SyncedBlockEditorTest, CancelLeavesTheBlockAndAnEmptyIndexSaysSo) {
  SyncedBlockEditor* editor = editorFor(QString());
  editor->chooseButton()->click();
  SyncedPicker* picker = editor->picker();
  ASSERT_NE(picker, nullptr);
  // With no blocks to offer, the message differs from the "Nothing matches that." of a search
  // without results.
  EXPECT_EQ(picker->emptyText(), QStringLiteral("No blocks with anything in them yet."));
  // Drawn in the theme's colours, not the desktop's light dialog ones the previews vanish on.
  const TarpinColors& colors = container().read(themeColorsProvider).state();
  EXPECT_EQ(picker->palette().color(QPalette::Window), QColor::fromRgba(colors.raised));
  EXPECT_EQ(picker->palette().color(QPalette::WindowText), QColor::fromRgba(colors.text));
  // Rejecting the dialog is the cancel path, and it must leave the placeholder unreported.
  picker->reject();
  EXPECT_TRUE(reports.empty());
}

}  // namespace
}  // namespace nolvex
