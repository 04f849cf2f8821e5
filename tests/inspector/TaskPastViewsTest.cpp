/*
 * Checks the views that show a task's past: the sheet of earlier page versions, the history pocket
 * with its log, and how the inspector panel places the pocket and the checklist editor. Versions
 * come from rewriting a page through the repository while the fixture's clock is moved on, and the
 * sheet then reads them when it opens. Putting a version back is followed from the button through
 * the store, the undo label and the snack bar. The pocket is fed its events directly, except where
 * a whole panel is built.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "core/cells/Container.h"
#include "models/inspector/InspectorPageContent.h"
#include "models/inspector/SectionPlan.h"
#include "models/task/ChecklistItem.h"
#include "models/task/TaskBlockX.h"
#include "state/repository/PageStore.h"
#include "state/repository/TaskRepository.h"
#include "state/repository/TaskStore.h"
#include "state/repository/UndoManager.h"
#include "support/AppFixture.h"
#include "theme/ThemeColors.h"
#include "widgets/common/ElidedLabel.h"
#include "widgets/common/SnackBar.h"
#include "widgets/common/SnackBarHost.h"
#include "widgets/common/dialog/DialogLayer.h"
#include "widgets/inspector/ChecklistEditor.h"
#include "widgets/inspector/ChecklistRow.h"
#include "widgets/inspector/HistoryPocket.h"
#include "widgets/inspector/InspectorPanel.h"
#include "widgets/inspector/InspectorSectionRegistry.h"
#include "widgets/inspector/VersionHistorySheet.h"

namespace nolvex {
namespace {

// Times fall on 10 June 2025, the day on which the fixture's clock stands. An addDays of 1
// therefore gives a task that lies tomorrow.
QDateTime pastDay(int hour, int minute = 0, int addDays = 0) {
  return QDateTime(QDate(2025, 6, 10).addDays(addDays), QTime(hour, minute));
}

class TaskPastViewsTest : public testing::AppFixture {
 protected:
  TaskPastViewsTest() { window_.resize(900, 700); }

  TaskRepository& repo() { return *container().read(taskRepositoryProvider); }
  UndoManager& undo() { return container().read(undoManagerProvider); }
  // Both the result and the optional inside it are unwrapped unchecked, so the id must belong to a
  // stored task.
  TaskBlock stored(const QString& id) { return *repo().tasks().getBlock(id).value(); }

  // A new task already has page 1, so extraPages counts from page 2: task(2) has pages 1 to 3.
  QString task(int extraPages = 0) {
    auto created =
        repo().tasks().createBlock(pastDay(12), pastDay(13), {.title = QStringLiteral("Essay")});
    EXPECT_TRUE(created);
    for (int i = 0; i < extraPages; ++i) EXPECT_TRUE(repo().pages().addPage(created->id));
    return created->id;
  }

  // Writes the texts one after another, each ten minutes after the last, so each replaced text
  // is kept as a version.
  void rewrite(const QString& id, int page, const QStringList& texts) {
    // The first text replaces an empty page and leaves no version, so n texts leave n - 1
    // versions, and the last text is the page's current one.
    for (const QString& text : texts) {
      // ASSERT_TRUE needs a function returning void, and a failure leaves this helper only: the
      // calling test carries on.
      ASSERT_TRUE(repo().pages().setPageDescription(id, page, text));
      clock().advanceSeconds(600);
    }
  }

  // Shows the window first if needed, opens the sheet, then looks it up among the window's
  // children. The result is nullptr when no sheet sits in a dialog layer, so callers assert on it
  // before use.
  VersionHistorySheet* openSheet(const QString& id, int page) {
    if (!window_.isVisible()) window_.show();
    showVersionHistory(container(), &window_, id, page);
    const QList<VersionHistorySheet*> open = window_.findChildren<VersionHistorySheet*>();
    for (VersionHistorySheet* sheet : open) {
      if (DialogLayer::of(sheet)) return sheet;
    }
    return nullptr;
  }

  // Closed widgets may wait on deleteLater, which plain event processing outside a running event
  // loop can leave pending. Sending the DeferredDelete events destroys them, so a later
  // findChildren no longer meets a closed sheet.
  static void settle() {
    testing::drainEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  // Being a member of the derived class, the window is destroyed with its children before the base
  // fixture that supplies container().
  QWidget window_;
};

TEST_F(TaskPastViewsTest, TheSheetIsTitledByPageAndSaysWhenNothingWasKept) {
  const QString id = task(2);
  VersionHistorySheet* first = openSheet(id, 1);
  ASSERT_TRUE(first);
  // Page 1 gets the bare title, while later pages add their number, as the sheet for page 3 shows
  // below.
  EXPECT_EQ(first->title()->text(), "Earlier versions");
  EXPECT_TRUE(first->showsEmptyText());
  const QString empty = first->findChild<QLabel*>(QStringLiteral("EmptyListText"))->text();
  EXPECT_TRUE(empty.contains("Nothing earlier yet."));
  EXPECT_TRUE(
      empty.contains("A version is kept whenever your writing settles, so there will be "
                     "something here once this page has been rewritten."));
  // A 440 by 460 card with the dialog's rounded corners.
  DialogLayer* layer = DialogLayer::of(first);
  ASSERT_TRUE(layer);
  EXPECT_EQ(layer->content()->parentWidget()->size(), QSize(440, 460));
  layer->dismiss();
  settle();

  VersionHistorySheet* third = openSheet(id, 3);
  ASSERT_TRUE(third);
  EXPECT_EQ(third->title()->text(), "Earlier versions · page 3");
}

TEST_F(TaskPastViewsTest, RowsShowNewestFirstWithWordCountsAndOnlyTheFirstIsMostRecent) {
  const QString id = task();
  // Four texts leave three versions. The current text, "now", is not among the rows.
  rewrite(id, 1, {"one", "two words", "  three  little\n words ", "now"});
  VersionHistorySheet* sheet = openSheet(id, 1);
  ASSERT_TRUE(sheet);
  const QList<VersionRow*> rows = sheet->rows();
  ASSERT_EQ(rows.size(), 3);
  // The preview loses the white space around the text but keeps the double space and the line
  // break inside it.
  EXPECT_EQ(rows[0]->preview()->fullText(), "three  little\n words");
  // Runs of white space, line breaks included, separate words, so the odd spacing still counts as
  // three.
  EXPECT_EQ(rows[0]->wordsLabel()->text(), "3 words");
  EXPECT_EQ(rows[1]->wordsLabel()->text(), "2 words");
  EXPECT_EQ(rows[2]->wordsLabel()->text(), "1 word");
  ASSERT_TRUE(rows[0]->newestNote());
  EXPECT_EQ(rows[0]->newestNote()->text(), "most recent");
  EXPECT_FALSE(rows[1]->newestNote());
  EXPECT_FALSE(rows[2]->newestNote());
  // A row shows when its text was replaced, not when it was written. The clock starts at 10:15,
  // the third text is written at 10:35, and "now" replaces it at 10:45.
  EXPECT_EQ(rows[0]->timeLabel()->text(), "Jun 10, 10:45");
  EXPECT_EQ(rows[0]->putBackButton()->text(), "Put back");

  // An empty version reads 0 words.
  ContentVersion blank = rows[0]->version();
  blank.description.clear();
  VersionRow row(blank, false, container().read(themeColorsProvider).state(), {});
  EXPECT_EQ(row.wordsLabel()->text(), "0 words");

  // The sheet was read once: a later version does not appear while it is open.
  rewrite(id, 1, {"later"});
  EXPECT_EQ(sheet->rows().size(), 3);
}

TEST_F(TaskPastViewsTest, PutBackClosesTheSheetKeepsTheReplacedTextAndSaysSo) {
  const QString id = task(2);
  rewrite(id, 1, {"draft"});
  // Replacing "draft" here makes it the one version the sheet lists.
  ASSERT_TRUE(repo().pages().setPageDescription(id, 1, "final"));
  // 100 s after the newest version was kept: the put back still keeps "final".
  clock().advanceSeconds(100);
  VersionHistorySheet* sheet = openSheet(id, 1);
  ASSERT_TRUE(sheet);
  ASSERT_EQ(sheet->rows().size(), 1);
  sheet->rows()[0]->putBackButton()->click();
  // The store and the undo label are checked before any event is processed, so the put back must
  // be complete when click() returns.
  EXPECT_EQ(stored(id).description, "draft");
  EXPECT_EQ(undo().state().undoLabel, "Edit description");
  settle();
  EXPECT_TRUE(window_.findChildren<VersionHistorySheet*>().isEmpty());
  SnackBar& bar = windowSnackBar(container(), &window_);
  EXPECT_EQ(bar.message(), "Put back — the version it replaced was kept too");
  // The message stays for 4 s. A range is checked because the time may already have begun to run
  // down.
  EXPECT_GT(bar.remainingMs(), 3900);
  EXPECT_LE(bar.remainingMs(), 4000);

  VersionHistorySheet* again = openSheet(id, 1);
  ASSERT_TRUE(again);
  // Putting "draft" back replaced "final", which now stands first, ahead of the "draft" version
  // that was kept earlier.
  ASSERT_EQ(again->rows().size(), 2);
  EXPECT_EQ(again->rows()[0]->version().description, "final");
  DialogLayer::of(again)->dismiss();
  settle();

  // On page 3 the put back is an edit of the page.
  rewrite(id, 3, {"page draft", "page final"});
  VersionHistorySheet* third = openSheet(id, 3);
  ASSERT_TRUE(third);
  ASSERT_EQ(third->rows().size(), 1);
  third->rows()[0]->putBackButton()->click();
  EXPECT_EQ(undo().state().undoLabel, "Edit page");
  // additionalPages leaves out page 1, so index 0 is page 2 and index 1 is page 3.
  EXPECT_EQ(TaskBlockX::additionalPages(stored(id))->at(1).description, "page draft");
}

TEST_F(TaskPastViewsTest, AnEmptyPocketReadsEmptyAndOpensOnNothingRecorded) {
  HistoryPocket pocket(container(), {});
  EXPECT_EQ(pocket.findChild<QLabel*>(QStringLiteral("HistoryCaption"))->text(), "HISTORY");
  EXPECT_EQ(pocket.countLabel()->text(), "empty");
  EXPECT_FALSE(pocket.isOpen());
  // The log exists only while the pocket is open: it is null here, is built by the click on the
  // header, and is gone again after the toggle.
  EXPECT_FALSE(pocket.log());
  QTest::mouseClick(pocket.header(), Qt::LeftButton);
  ASSERT_TRUE(pocket.isOpen());
  ASSERT_TRUE(pocket.log());
  EXPECT_TRUE(pocket.log()->isEmptyLog());
  EXPECT_EQ(pocket.log()->lines(), QStringList{"nothing recorded yet"});
  pocket.toggle();
  EXPECT_FALSE(pocket.log());
}

TEST_F(TaskPastViewsTest, TheLogListsEventsNewestFirstInAMonospacedFont) {
  // The events are given oldest first, and the log has to turn them round.
  const QList<HistoryEvent> events{
      {pastDay(9, 30), HistoryEventType::created, {}},
      {pastDay(10, 0), HistoryEventType::moved, {}},
      {pastDay(11, 5), HistoryEventType::titleChanged, QStringLiteral("<b>Essay</b> v2")},
  };
  HistoryPocket pocket(container(), events);
  EXPECT_EQ(pocket.countLabel()->text(), "3");
  // QFontInfo describes the font really in use, whereas QFont would only repeat what was asked
  // for.
  EXPECT_TRUE(QFontInfo(pocket.countLabel()->font()).fixedPitch());
  pocket.toggle();
  ASSERT_TRUE(pocket.log());
  EXPECT_EQ(pocket.log()->lines(), (QStringList{"Jun 10, 11:05  renamed to  <b>Essay</b> v2",
                                                "Jun 10, 10:00  moved", "Jun 10, 09:30  created"}));
  for (QLabel* label : pocket.log()->findChildren<QLabel*>()) {
    // A QLabel guesses the format by default and would render the title's <b> as bold. Plain text
    // keeps the tags visible as the user typed them.
    EXPECT_EQ(label->textFormat(), Qt::PlainText);
  }

  // New events reach an open pocket in place; it stays open.
  QList<HistoryEvent> more = events;
  more.append({pastDay(12, 0), HistoryEventType::completed, {}});
  // setEvents takes the whole list, old events included, and not just the additions.
  pocket.setEvents(more);
  EXPECT_TRUE(pocket.isOpen());
  EXPECT_EQ(pocket.countLabel()->text(), "4");
  EXPECT_EQ(pocket.log()->lines().first(), "Jun 10, 12:00  completed");
}

TEST_F(TaskPastViewsTest, TheInspectorPlacesTheChecklistAndTheHistoryPocketOnItsPage) {
  auto created = repo().tasks().createBlock(pastDay(12, 0, 1), pastDay(13, 0, 1),
                                            {.title = QStringLiteral("Tomorrow")});
  ASSERT_TRUE(created);
  // Without page-part blocks the checklist stands at its own row.
  ASSERT_TRUE(repo().pages().setPageBlocks(created->id, 1, {}));
  InspectorPanel panel(container(), created->id);
  panel.resize(420, 700);
  testing::drainEvents();
  panel.rebuild();
  auto* editor = panel.findChild<ChecklistEditor*>();
  auto* pocket = panel.findChild<HistoryPocket*>();
  ASSERT_TRUE(editor);
  ASSERT_TRUE(pocket);
  EXPECT_EQ(pocket->countLabel()->text(), "1");

  editor->addField()->setText(QStringLiteral("Bring notes"));
  // The new step's text is taken from the add field filled just above.
  editor->addItem();
  testing::drainEvents();
  ASSERT_EQ(editor->rows().size(), 1);
  EXPECT_EQ(editor->rows().first()->step().text, "Bring notes");
  // The same editor is kept across the rebuild.
  EXPECT_EQ(panel.findChild<ChecklistEditor*>(), editor);
}

TEST_F(TaskPastViewsTest, AChecklistBlockOfThePageDrawsTheEditorInItsPlace) {
  auto created = repo().tasks().createBlock(pastDay(12, 0, 1), pastDay(13, 0, 1),
                                            {.title = QStringLiteral("Tomorrow")});
  ASSERT_TRUE(created);
  ASSERT_TRUE(
      repo().pages().setPageChecklist(created->id, 1, {ChecklistItem{.id = "a", .text = "A"}}));
  // A page blocks section that draws only the page's checklist block, through the panel.
  InspectorSectionRegistry sections = inspectorSections();
  SectionView blocks;
  // The section asks the panel to build the checklist through buildPlaced instead of creating an
  // editor itself, so the editor found below is the one the panel supplies.
  blocks.make = [](const SectionViewContext& context, QWidget* parent) -> QWidget* {
    return context.buildPlaced(PageBlockKind::pageChecklist, parent);
  };
  sections.add(InspectorSection::pageBlocks, blocks);
  // The registry is passed by address. Declared before the panel, it is destroyed after it.
  InspectorPanel panel(container(), created->id, nullptr, &sections);
  panel.resize(420, 700);
  testing::drainEvents();
  panel.rebuild();
  auto* editor = panel.findChild<ChecklistEditor*>();
  ASSERT_TRUE(editor);
  ASSERT_EQ(editor->rows().size(), 1);
  EXPECT_EQ(editor->steps().first().text, "A");
}

}  // namespace
}  // namespace nolvex
