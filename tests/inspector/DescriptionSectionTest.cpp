/*
 * Tests the description editor as it is wired into the inspector, with a real repository, undo
 * stack and pickers behind it. Typing goes through the field as key presses, and the tests then
 * read the task back from the store and look at the newest undo label to see which write came
 * last. A slash at a line start opens the picker for block kinds, a link or mention opens the bar,
 * and the link button opens a picker for tasks. The editors belong to the window by Qt parentage,
 * so the tests hold plain pointers and delete nothing.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QToolButton>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include "core/cells/Container.h"
#include "models/companion/CompanionSettings.h"
#include "models/inspector/InspectorPageContent.h"
#include "models/page/PageBlockFactory.h"
#include "models/task/TaskBlockX.h"
#include "state/companion/CompanionSettingsCells.h"
#include "state/repository/PageStore.h"
#include "state/repository/TaskRepository.h"
#include "state/repository/TaskStore.h"
#include "state/repository/TaskTrashStore.h"
#include "state/repository/UndoManager.h"
#include "support/AppFixture.h"
#include "support/EventLoopWait.h"
#include "theme/ThemeCells.h"
#include "theme/ThemeColors.h"
#include "theme/WritingLook.h"
#include "widgets/companion/MentionBarRow.h"
#include "widgets/companion/NixoMentionBar.h"
#include "widgets/inspector/DescriptionEditor.h"
#include "widgets/inspector/DescriptionField.h"
#include "widgets/inspector/DescriptionSection.h"
#include "widgets/inspector/InspectorPanel.h"
#include "widgets/palette/BlockKindPicker.h"
#include "widgets/palette/BlockLinkPicker.h"
#include "widgets/palette/PaletteField.h"
#include "widgets/palette/PaletteOverlay.h"

namespace nolvex {
namespace {

class DescriptionSectionTest : public testing::AppFixture {
 protected:
  TaskRepository& repo() { return *container().read(taskRepositoryProvider); }
  // The label of the newest undo step, or nothing. Comparing it before and after an action is how
  // the tests see that nothing was written.
  std::optional<QString> undoLabel() {
    return container().read(undoManagerProvider).state().undoLabel;
  }
  // Gives an empty text both for a missing task and for an empty description, so a check for
  // existence has to ask the store itself.
  QString storedDescription(const QString& id, int page) {
    const auto row = repo().tasks().getBlock(id);
    return row.ok() && row.value() ? inspectorPageContent(*row.value(), page).description : QString();
  }
  // Types into the section's field, then moves focus away, which stores at once.
  void typeAndLeave(DescriptionEditor& editor, const QString& keys) {
    window.show();
    QApplication::setActiveWindow(&window);
    editor.field()->setFocus();
    QTest::keyClicks(editor.field(), keys);
    elsewhere.setFocus();
    QCoreApplication::processEvents();
  }
  // Types into the focused field as the user would, leaving it focused.
  void typeInto(DescriptionEditor& editor, const QString& keys) {
    window.show();
    QApplication::setActiveWindow(&window);
    editor.field()->setFocus();
    // The caret goes to the end first, because an editor built with a text need not have it there.
    editor.field()->moveCursor(QTextCursor::End);
    const QStringList lines = keys.split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < lines.size(); ++i) {
      // A line break is sent as the Enter key, so each line start comes about as it would for a
      // user and a following "/" counts as typed.
      if (i > 0) QTest::keyClick(editor.field(), Qt::Key_Return);
      QTest::keyClicks(editor.field(), lines[i]);
    }
    QCoreApplication::processEvents();
  }
  BlockKindPicker* kindPicker() {
    for (auto* open : window.findChildren<PaletteOverlay*>()) {
      // A closed overlay can stay a child of the window until its closing is over, so it is passed
      // over. The result is null when no overlay is open.
      if (!open->isClosing()) return open->findChild<BlockKindPicker*>();
    }
    return nullptr;
  }
  void pickKind(const QString& query) {
    // A failed assertion here leaves only this helper and not the calling test, which then goes
    // on.
    ASSERT_NE(kindPicker(), nullptr);
    kindPicker()->search(query);
    // Stands for the Enter key in the search field and takes the match for the query.
    emit kindPicker()->field()->submitted();
    QCoreApplication::processEvents();
  }
  QList<PageBlock> storedBlocks(const QString& id) {
    const auto row = repo().tasks().getBlock(id);
    // A deleted task gives an empty list and no error.
    if (!row.ok() || !row.value()) return {};
    return TaskBlockX::pageBlocksFor(*row.value(), 1).value();
  }
  QString newTask() { return repo().tasks().createUnscheduled(QStringLiteral("Plan")).value().id; }

  DescriptionSectionTest() {
    // The picker reads the theme; the online catalogue is never fetched in tests.
    container().overrideWith(remoteThemesFetchProvider,
                             RemoteThemesFetch([](auto done) { done({}); }));
    window.resize(900, 700);
  }
  QWidget window;
  // Declared after the window, so it is destroyed first and leaves its parent in time. In the
  // other order the window would try to delete a child that is a member and not on the heap.
  QLineEdit elsewhere{&window};
};

TEST_F(DescriptionSectionTest, StoresThePageTextWithItsUndoLabel) {
  const auto task = repo().tasks().createUnscheduled(QStringLiteral("Plan"));
  ASSERT_TRUE(task.ok());
  const QString id = task.value().id;
  DescriptionEditor* first = makeDescriptionSection(container(), id, 1, QString(), true, &window);
  typeAndLeave(*first, QStringLiteral("# Plan"));
  EXPECT_EQ(storedDescription(id, 1), QStringLiteral("# Plan"));
  EXPECT_EQ(undoLabel(), QStringLiteral("Edit description"));

  // The second page has to exist before its text can be stored. Its writes carry another undo
  // label than those of the first page.
  ASSERT_TRUE(repo().pages().addPage(id).ok());
  DescriptionEditor* second = makeDescriptionSection(container(), id, 2, QString(), true, &window);
  typeAndLeave(*second, QStringLiteral("more"));
  EXPECT_EQ(storedDescription(id, 2), QStringLiteral("more"));
  EXPECT_EQ(undoLabel(), QStringLiteral("Edit page"));
}

TEST_F(DescriptionSectionTest, TakingTheSlashStoresTheTextAtOnce) {
  const auto task = repo().tasks().createUnscheduled(QStringLiteral("Plan"));
  ASSERT_TRUE(task.ok());
  const QString id = task.value().id;
  DescriptionEditor* editor =
      makeDescriptionSection(container(), id, 1, QStringLiteral("a\n/"), true, &window);
  EXPECT_FALSE(editor->takeSlash(0));  // no "/" there: nothing changes
  EXPECT_EQ(editor->text(), QStringLiteral("a\n/"));
  // The slash is at 2, behind "a" and the line break. Its removal is stored without any wait, so
  // the "/" cannot remain in the task while a block is added.
  EXPECT_TRUE(editor->takeSlash(2));
  EXPECT_EQ(editor->text(), QStringLiteral("a\n"));
  EXPECT_EQ(editor->field()->textCursor().position(), 2);
  EXPECT_EQ(storedDescription(id, 1), QStringLiteral("a\n"));
}

TEST_F(DescriptionSectionTest, ASlashOnAnEmptyLineAddsTheChosenBlockFirst) {
  const QString id = newTask();
  // One block is there from the start, so the order below can show that the new one goes in front.
  ASSERT_TRUE(repo().pages().setPageBlocks(id, 1, {blankPageBlock(PageBlockKind::text)}).ok());
  // The text ends with a line break, so the "/" typed at its end starts an empty line.
  DescriptionEditor* editor =
      makeDescriptionSection(container(), id, 1, QStringLiteral("a\n"), true, &window);
  typeInto(*editor, QStringLiteral("/"));
  EXPECT_EQ(editor->text(), QStringLiteral("a\n/"));
  pickKind(QStringLiteral("checklist"));
  EXPECT_EQ(editor->text(), QStringLiteral("a\n"));
  EXPECT_EQ(storedDescription(id, 1), QStringLiteral("a\n"));  // stored at once, no wait
  const QList<PageBlock> blocks = storedBlocks(id);
  ASSERT_EQ(blocks.size(), 2);
  EXPECT_EQ(blocks[0].kind, PageBlockKind::checklist);
  EXPECT_EQ(blocks[1].kind, PageBlockKind::text);
  // The block is the last of the two writes: the text without its slash is stored before it.
  EXPECT_EQ(undoLabel(), QStringLiteral("Edit page blocks"));
  // Typing can go on after the pick without a click back into the field.
  EXPECT_TRUE(editor->field()->hasFocus());
}

TEST_F(DescriptionSectionTest, OnlyASlashTypedAtALineStartOpensThePicker) {
  const QString id = newTask();
  DescriptionEditor* editor = makeDescriptionSection(container(), id, 1, QString(), true, &window);
  // The slash follows an "a", so it is plain text.
  typeInto(*editor, QStringLiteral("a/"));
  EXPECT_EQ(kindPicker(), nullptr);
  // Inserted in one go, the slash starts a line but is not a single typed character.
  editor->field()->insertPlainText(QStringLiteral("\n/x"));  // pasted with other characters
  QCoreApplication::processEvents();
  EXPECT_EQ(kindPicker(), nullptr);
  // The Enter key comes first and the slash after it, which makes this one a typed slash at a line
  // start.
  typeInto(*editor, QStringLiteral("\n/"));
  EXPECT_NE(kindPicker(), nullptr);
}

TEST_F(DescriptionSectionTest, ClosingThePickerLeavesTheSlash) {
  const QString id = newTask();
  // Counted and not assumed to be zero, as a new task may come with blocks of its own.
  const qsizetype blocksBefore = storedBlocks(id).size();
  DescriptionEditor* editor = makeDescriptionSection(container(), id, 1, QString(), true, &window);
  typeInto(*editor, QStringLiteral("/"));
  ASSERT_NE(kindPicker(), nullptr);
  QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  // The key goes straight to the search field's edit, where a user would press it while the picker
  // is open.
  QApplication::sendEvent(kindPicker()->field()->edit(), &escape);
  QCoreApplication::processEvents();
  EXPECT_EQ(editor->text(), QStringLiteral("/"));
  EXPECT_EQ(storedBlocks(id).size(), blocksBefore);
}

TEST_F(DescriptionSectionTest, ATaskDeletedMeanwhileGetsNoBlock) {
  const QString id = newTask();
  DescriptionEditor* editor = makeDescriptionSection(container(), id, 1, QString(), true, &window);
  typeInto(*editor, QStringLiteral("/"));
  // The picker is still open while the task goes to the trash and is then deleted for good, so the
  // pick below refers to an id that no longer exists.
  ASSERT_TRUE(repo().trash().deleteBlock(id).ok());
  ASSERT_TRUE(repo().trash().deletePermanently(id).ok());
  // Read after the deletions, so that only the pick could change it.
  const std::optional<QString> labelBefore = undoLabel();
  pickKind(QStringLiteral("checklist"));
  EXPECT_EQ(editor->text(), QString());  // the "/" went, and no block was added anywhere
  EXPECT_EQ(undoLabel(), labelBefore);
  EXPECT_FALSE(repo().tasks().getBlock(id).value().has_value());
}

TEST_F(DescriptionSectionTest, AThemeChangeRecoloursAnOpenEditorWithoutAWrite) {
  container().overrideFactory(themeColorsProvider, [](Ref& ref) {
    return std::make_unique<ThemeColorsNotifier>(ref.container(), 0);
  });
  const QString id = newTask();
  DescriptionEditor* editor = makeDescriptionSection(container(), id, 1, QString(), true, &window);
  const MarkupLook before = editor->look();
  const std::optional<QString> labelBefore = undoLabel();
  container().set(themePreviewProvider, std::optional<QString>(QStringLiteral("bunny")));
  QCoreApplication::processEvents();
  const TarpinColors& bunny = container().read(themeColorsProvider).state();
  // Makes sure the two themes differ in this colour at all. If they did not, the comparison of the
  // looks would prove nothing.
  ASSERT_NE(bunny.accent2, TarpinColors::darkDefault().accent2);
  EXPECT_NE(editor->look(), before);
  // The look has to equal one made afresh from the current colours and settings, while the font
  // family does not depend on the theme.
  EXPECT_EQ(editor->look(), writingLook(bunny, container().read(companionSettingsProvider)));
  EXPECT_EQ(editor->look().fontFamily, before.fontFamily);
  // Restyling is no edit, so the newest undo step is still the same.
  EXPECT_EQ(undoLabel(), labelBefore);
}

TEST_F(DescriptionSectionTest, TypingALinkShowsTheBarAndAPickWritesTheToken) {
  const QString other =
      repo().tasks().createUnscheduled(QStringLiteral("Project plan")).value().id;
  // Both titles match "proj", so a single row is proof that the edited task was left out.
  const QString id = repo().tasks().createUnscheduled(QStringLiteral("Project notes")).value().id;
  DescriptionEditor* editor = makeDescriptionSection(container(), id, 1, QString(), true, &window);
  typeInto(*editor, QStringLiteral("see [[proj"));
  testing::drainEvents();  // the search runs once the loop turns
  NixoMentionBar* bar = editor->mentionBar();
  ASSERT_TRUE(bar->mention().has_value());
  EXPECT_EQ(bar->mention()->query, QStringLiteral("proj"));
  // The mention starts at the first "[", behind the four characters of "see ".
  EXPECT_EQ(bar->mention()->start, 4);
  ASSERT_EQ(bar->rows().size(), 1);  // never the task being edited
  EXPECT_EQ(bar->rows()[0]->text(), QStringLiteral("Project plan"));
  EXPECT_TRUE(bar->rows()[0]->isNote());
  bar->rows()[0]->click();
  QCoreApplication::processEvents();
  EXPECT_EQ(editor->text(), QStringLiteral("see @[Project plan](%1)").arg(other));
  // The caret stands behind the token, so the next words continue after the link.
  EXPECT_EQ(editor->field()->textCursor().position(), editor->text().size());
  EXPECT_FALSE(bar->mention().has_value());
  EXPECT_TRUE(bar->isHidden());

  // Escape closes the bar for that mention only; a mention elsewhere brings it back.
  typeInto(*editor, QStringLiteral(" and @pro"));
  ASSERT_FALSE(bar->isHidden());
  QTest::keyClick(editor->field(), Qt::Key_Escape);
  EXPECT_TRUE(bar->isHidden());
  // Extends "@pro" to "@proj". The start is unchanged, so the dismissal still holds.
  typeInto(*editor, QStringLiteral("j"));
  EXPECT_TRUE(bar->isHidden());
  typeInto(*editor, QStringLiteral(" @x"));
  EXPECT_FALSE(bar->isHidden());
}

TEST_F(DescriptionSectionTest, TheInspectorShowsTheNotesOfItsTaskAndStoresWhatIsTyped) {
  const QString id = newTask();
  // Without a notes block among the page's blocks the notes take their fixed row.
  ASSERT_TRUE(repo().pages().setPageBlocks(id, 1, {}).ok());
  // The window owns the panel, so it needs no delete.
  auto* panel = new InspectorPanel(container(), id, &window);
  panel->resize(420, 600);
  window.show();
  // Several turns give work that was queued during an earlier turn the chance to run before the
  // editor is looked up.
  for (int turn = 0; turn < 10; ++turn) QCoreApplication::processEvents();
  auto* editor = panel->findChild<DescriptionEditor*>();
  ASSERT_NE(editor, nullptr);
  EXPECT_TRUE(editor->isVisibleTo(panel));
  QTest::mouseClick(editor->field()->viewport(), Qt::LeftButton);
  typeInto(*editor, QStringLiteral("# Plan\n- [ ] call Sam"));
  // The field keeps the focus here, so the text is stored by the delay after the last key and not
  // by leaving the field. The test waits up to 2 seconds of real time for it.
  ASSERT_TRUE(testing::pumpUntil([&] { return storedDescription(id, 1) == "# Plan\n- [ ] call Sam"; }, 2000));
  EXPECT_EQ(undoLabel(), QStringLiteral("Edit description"));
}

TEST_F(DescriptionSectionTest, TheLinkButtonWritesThePickedTaskOverTheSelection) {
  // Brackets would break the link token, so the title appears in the text as "abc".
  const QString other = repo().tasks().createUnscheduled(QStringLiteral("a[b](c)")).value().id;
  const QString id = newTask();
  DescriptionEditor* editor =
      makeDescriptionSection(container(), id, 1, QStringLiteral("see it"), true, &window);
  // Types nothing. It only shows the window and focuses the field, and it moves the caret to the
  // end, so it has to come before the selection is made.
  typeInto(*editor, QString());
  QTextCursor cursor = editor->field()->textCursor();
  // Selects "it", the characters from 4 to 6, which the token then replaces.
  cursor.setPosition(4);
  cursor.setPosition(6, QTextCursor::KeepAnchor);
  editor->field()->setTextCursor(cursor);
  editor->linkButton()->click();
  QCoreApplication::processEvents();
  BlockLinkPicker* picker = nullptr;
  for (auto* open : window.findChildren<PaletteOverlay*>()) {
    if (!open->isClosing()) picker = open->findChild<BlockLinkPicker*>();
  }
  ASSERT_NE(picker, nullptr);
  ASSERT_EQ(picker->results().size(), 1u);  // the edited task is left out
  // Stands for choosing the row and hands over the first result as the picker would.
  emit picker->picked(picker->results().front());
  QCoreApplication::processEvents();
  EXPECT_EQ(editor->text(), QStringLiteral("see @[abc](%1)").arg(other));
  EXPECT_EQ(editor->field()->textCursor().position(), editor->text().size());
}

// Counts the Escape presses that reach the window around the editor.
class EscapeCounter final : public QObject {
 public:
  int seen = 0;
  // Returns false in each case, so counting a key does not stop the window from getting it.
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
      ++seen;
    }
    return false;
  }
};

TEST_F(DescriptionSectionTest, EscapeWithoutABarGoesOnToTheWindow) {
  const QString id = newTask();
  DescriptionEditor* editor = makeDescriptionSection(container(), id, 1, QString(), true, &window);
  EscapeCounter counter;
  // The filter sits on the window and not on the field. A key pressed in the field gets here only
  // when the field and the widgets between leave it unhandled.
  window.installEventFilter(&counter);
  typeInto(*editor, QStringLiteral("plain"));
  QTest::keyClick(editor->field(), Qt::Key_Escape);
  // No bar is open, so the editor must let the key pass, for example to close whatever surrounds
  // it.
  EXPECT_EQ(counter.seen, 1);
  typeInto(*editor, QStringLiteral(" @ann"));
  // Without a bar that really shows, the second press would go through and the count below would
  // be 2.
  ASSERT_TRUE(editor->shownMention().has_value());
  QTest::keyClick(editor->field(), Qt::Key_Escape);
  EXPECT_EQ(counter.seen, 1);  // consumed by the bar
  EXPECT_FALSE(editor->shownMention().has_value());
}

}  // namespace
}  // namespace nolvex
