/*
 * Drives the checklist editor through its buttons, fields and rows, and checks both what it shows
 * and what the repository stores. The fixture stands in for the inspector: open builds the editor
 * from a stored page, a click writes through the repository, and comesBack rereads that page and
 * hands it to the editor. Until comesBack runs, the editor works from its own latest list, which
 * some tests rely on. Time picks are answered by a scripted picker shared between the container
 * and the fixture.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QUuid>

#include "core/cells/Container.h"
#include "models/inspector/InspectorPageContent.h"
#include "models/inspector/SectionPlan.h"
#include "models/task/ChecklistItem.h"
#include "models/task/TaskBlockX.h"
#include "state/repository/NoteCells.h"
#include "state/repository/PageStore.h"
#include "state/repository/TaskCells.h"
#include "state/repository/TaskFieldStore.h"
#include "state/repository/TaskRepository.h"
#include "state/repository/TaskStore.h"
#include "state/repository/UndoManager.h"
#include "state/shell/EditorFocusCells.h"
#include "state/shell/WorkspaceCells.h"
#include "support/AppFixture.h"
#include "support/ScopedTimeZone.h"
#include "theme/ThemeColors.h"
#include "widgets/common/TooltipFilter.h"
#include "widgets/common/pickers/Pickers.h"
#include "widgets/inspector/ChecklistEditor.h"
#include "widgets/inspector/ChecklistParts.h"
#include "widgets/inspector/ChecklistRow.h"
#include "widgets/inspector/ChecklistSection.h"
#include "widgets/inspector/InspectorSectionRegistry.h"

namespace nolvex {
namespace {

// Builds local times around 10 June 2025. The day offset allows spans past midnight:
// checklistDay(1, 0, 1) is 01:00 on 11 June.
QDateTime checklistDay(int hour, int minute = 0, int addDays = 0) {
  return QDateTime(QDate(2025, 6, 10).addDays(addDays), QTime(hour, minute));
}

// Answers every time picker with the scripted time (none: dismissed) and keeps the request.
class ScriptedTimePickers final : public Pickers {
 public:
  // Date requests count as dismissed and are not recorded, as the tests here ask for times.
  void pickDate(QWidget*, const DatePickRequest&,
                std::function<void(std::optional<QDate>)> answer) override {
    answer(std::nullopt);
  }
  void pickTime(QWidget*, const TimePickRequest& request,
                std::function<void(std::optional<QTime>)> answer) override {
    // The request is recorded before the answer runs, and the answer runs inside this call, so a
    // test can check the stored result right after the click.
    asked.append(request);
    answer(reply);
  }

  // Stays in force for later requests until a test sets another value.
  std::optional<QTime> reply;
  QList<TimePickRequest> asked;
};

class ChecklistEditorTest : public testing::AppFixture {
 protected:
  ChecklistEditorTest() : pickers_(std::make_shared<ScriptedTimePickers>()) {
    // Must happen before an editor asks for its pickers. The container and the fixture share one
    // object, so a test can change reply while the editor is open.
    container().overrideWith(pickersProvider, std::shared_ptr<Pickers>(pickers_));
    window_.resize(520, 600);
  }

  TaskRepository& repo() { return *container().read(taskRepositoryProvider); }
  UndoManager& undo() { return container().read(undoManagerProvider); }
  // Dereferences the result without a check, so the id must belong to an existing task.
  TaskBlock stored(const QString& id) { return *repo().tasks().getBlock(id).value(); }
  QList<ChecklistItem> storedSteps(const QString& id, int page) {
    return inspectorPageContent(stored(id), page).checklist;
  }

  // Page 1 is the task itself and extra pages count from 2, so extraPages = 1 allows a test to
  // open page 2.
  QString task(const QDateTime& start, const QDateTime& end, int extraPages = 0) {
    auto created = repo().tasks().createBlock(start, end, {.title = QStringLiteral("Plan")});
    EXPECT_TRUE(created);
    for (int i = 0; i < extraPages; ++i) EXPECT_TRUE(repo().pages().addPage(created->id));
    return created->id;
  }

  // Writes straight to the repository, past any open editor. Tests that count undo steps therefore
  // take their baseline after this call.
  void setSteps(const QString& id, const QList<ChecklistItem>& steps, int page = 1) {
    ASSERT_TRUE(repo().pages().setPageChecklist(id, page, steps));
  }

  // The editor as the inspector makes it for that page of the task.
  ChecklistEditor* open(const QString& id, int page = 1) {
    // These must be set before read, which uses them, and they stay set so that comesBack rereads
    // the same page. Opening another editor moves that target to the new one.
    taskId_ = id;
    page_ = page;
    read();
    // The window becomes the parent and owns the editor, so a test need not delete it.
    auto* editor = static_cast<ChecklistEditor*>(makeChecklistSection(context(), &window_));
    editor->show();
    // Focus checks need an active window. Showing it once is enough, and later editors join the
    // window already on screen.
    if (!window_.isVisible()) {
      window_.show();
      window_.activateWindow();
      EXPECT_TRUE(QTest::qWaitForWindowActive(&window_));
    }
    return editor;
  }

  // The stored list comes back from the repository and the inspector passes it on.
  void comesBack(ChecklistEditor* editor) {
    // The order matters: pending events run first, then the page is reread, and then the editor
    // gets the new content. Without the reread, the refresh would pass on the content from the
    // last read.
    testing::drainEvents();
    read();
    refreshChecklistSection(editor, context());
  }

  // Finds the row by its step's text, so texts must differ within a list. A miss records a failure
  // and returns null.
  ChecklistRow* rowFor(ChecklistEditor* editor, const QString& text) {
    for (ChecklistRow* row : editor->rows()) {
      if (row->step().text == text) return row;
    }
    ADD_FAILURE() << "no row " << text.toStdString();
    return nullptr;
  }

  // Setting the text alone submits nothing; the Return key does.
  void type(QLineEdit* field, const QString& text) {
    field->setText(text);
    QTest::keyClick(field, Qt::Key_Return);
  }

  std::shared_ptr<ScriptedTimePickers> pickers_;
  // As a member of the derived fixture it is destroyed, along with the editors it owns, before the
  // base fixture's own state.
  QWidget window_;

 private:
  // Rebuilds the three members that context draws on, from what is stored now. The section key is
  // made from the task id and the page, so two pages of one task get different keys.
  void read() {
    row_ = stored(taskId_);
    content_ = inspectorPageContent(*row_, page_);
    planned_.section = InspectorSection::checklist;
    planned_.key = sectionKey(QStringLiteral("checklist-"), taskId_, page_);
  }
  // Dereferences row_, so read must have run before.
  SectionViewContext context() {
    return SectionViewContext{container(), *row_, content_, planned_, {}, {}};
  }

  QString taskId_;
  int page_ = 1;
  std::optional<TaskBlock> row_;
  InspectorPageContent content_;
  PlannedSection planned_;
};

// The id is the text in lower case, which lets tests name a parent by hand: editorStep("B", "a")
// sits under editorStep("A").
ChecklistItem editorStep(const QString& text, std::optional<QString> parent = std::nullopt) {
  ChecklistItem made;
  made.id = text.toLower();
  made.text = text;
  made.parentId = std::move(parent);
  return made;
}

TEST_F(ChecklistEditorTest, AddingStoresATrimmedTopLevelStepAndBlankTextDoesNothing) {
  const QString id = task(checklistDay(12), checklistDay(13), 1);
  setSteps(id, {editorStep("A")});
  ChecklistEditor* editor = open(id);
  // Taken after the setup, which writes to the repository too, so the comparison below covers the
  // typing alone.
  const int steps = undo().undoCount();

  type(editor->addField(), QStringLiteral("   "));
  // Refused text stays in the field, whereas an accepted step clears it.
  EXPECT_EQ(editor->addField()->text(), "   ");
  EXPECT_EQ(undo().undoCount(), steps);

  type(editor->addField(), QStringLiteral(" x "));
  EXPECT_TRUE(editor->addField()->text().isEmpty());
  const QList<ChecklistItem> stored = storedSteps(id, 1);
  ASSERT_EQ(stored.size(), 2);
  const ChecklistItem& added = stored.last();
  EXPECT_EQ(added.text, "x");
  EXPECT_FALSE(added.done);
  EXPECT_FALSE(added.parentId);
  EXPECT_FALSE(added.targetAt);
  EXPECT_EQ(added.effort, TaskEffort::none);
  // New steps get a random UUID, not an id built from their text as in editorStep.
  EXPECT_EQ(QUuid(added.id).version(), QUuid::Random);
  EXPECT_EQ(undo().state().undoLabel, "Edit checklist");

  // The same on an extra page records "Edit page".
  ChecklistEditor* second = open(id, 2);
  type(second->addField(), QStringLiteral("on page two"));
  EXPECT_EQ(storedSteps(id, 2).size(), 1);
  EXPECT_EQ(undo().state().undoLabel, "Edit page");
}

TEST_F(ChecklistEditorTest, RowsOfferNestingOnlyWhereItFitsAndStoreTheNewOrder) {
  const QString id = task(checklistDay(12), checklistDay(13));
  setSteps(id, {editorStep("A"), editorStep("B", "a"), editorStep("C", "a"), editorStep("D")});
  ChecklistEditor* editor = open(id);
  ASSERT_EQ(editor->rows().size(), 4);
  // A is the first row and has sub-steps of its own, so it is offered no nesting. B, already
  // nested, can move out, and D can become a sub-step.
  EXPECT_FALSE(rowFor(editor, "A")->nestingAction());
  EXPECT_EQ(rowFor(editor, "B")->nestingAction()->toolTip(), "Move out");
  EXPECT_EQ(rowFor(editor, "D")->nestingAction()->toolTip(), "Make a sub-step");
  EXPECT_EQ(rowFor(editor, "A")->deleteAction()->toolTip(), "Delete step");

  rowFor(editor, "B")->nestingAction()->click();
  // Writes the stored order as text, with the parent id after a > sign, so order and nesting are
  // compared together.
  const auto shape = [&] {
    QStringList out;
    for (const ChecklistItem& item : storedSteps(id, 1)) {
      out << item.text + (item.parentId ? QStringLiteral(">") + *item.parentId : QString());
    }
    return out;
  };
  // B moves below C as it leaves A. Had it stayed in place, C would follow B while still belonging
  // to A.
  EXPECT_EQ(shape(), (QStringList{"A", "C>a", "B", "D"}));
  comesBack(editor);
  rowFor(editor, "D")->nestingAction()->click();
  // D goes under the nearest top-level step above it, which is now B.
  EXPECT_EQ(shape(), (QStringList{"A", "C>a", "B", "D>b"}));
  comesBack(editor);
  rowFor(editor, "A")->deleteAction()->click();
  // Deleting A does not delete its sub-step: C loses its parent and moves to the top level.
  EXPECT_EQ(shape(), (QStringList{"C", "B", "D>b"}));
  comesBack(editor);
  EXPECT_EQ(editor->rows().size(), 3);
}

TEST_F(ChecklistEditorTest, EffortBadgeCyclesWithItsLettersAndTooltips) {
  const QString id = task(checklistDay(12), checklistDay(13));
  setSteps(id, {editorStep("A")});
  ChecklistEditor* editor = open(id);
  const TarpinColors& colors = container().read(themeColorsProvider).state();
  struct Seen {
    QString letter;
    QString tooltip;
    QRgb color;
  };
  QList<Seen> seen;
  // Four presses go from none through low, medium and high and back to none. The look is noted
  // before each press, so seen[0] is the untagged badge, and the badge is fetched again after each
  // refresh.
  for (int press = 0; press < 4; ++press) {
    EffortBadge* badge = editor->rows().first()->effortBadge();
    EXPECT_EQ(Tooltips::waitOf(badge), 400);
    seen.append({badge->text(), badge->toolTip(), badge->color()});
    badge->click();
    comesBack(editor);
  }
  EXPECT_EQ(editor->rows().first()->effortBadge()->effort(), TaskEffort::none);
  ASSERT_EQ(seen.size(), 4);
  EXPECT_EQ(seen[0].tooltip, "Tag effort");
  EXPECT_TRUE(seen[0].letter.isEmpty());
  EXPECT_EQ(seen[1].letter + seen[2].letter + seen[3].letter, "LMH");
  EXPECT_EQ(seen[1].tooltip, "Low effort");
  EXPECT_EQ(seen[2].tooltip, "Medium effort");
  EXPECT_EQ(seen[3].tooltip, "High effort");
  EXPECT_EQ(seen[1].color, colors.success);
  EXPECT_EQ(seen[2].color, colors.accent2);
  EXPECT_EQ(seen[3].color, colors.danger);
}

TEST_F(ChecklistEditorTest, CheckpointsArePickedOnA24HourClockAndKeptInsideTheSpan) {
  // The span runs from 22:00 on 10 June to 01:00 on 11 June, so a bare clock time has to be
  // matched to one of two days.
  const QString id = task(checklistDay(22), checklistDay(1, 0, 1));
  setSteps(id, {editorStep("Pack")});
  ChecklistEditor* editor = open(id);
  MiniAction* clock = editor->rows().first()->checkpointAction();
  EXPECT_FALSE(clock->isChip());
  EXPECT_EQ(clock->toolTip(), "Set a checkpoint time");
  EXPECT_EQ(Tooltips::waitOf(clock), 400);

  // Dismissed: nothing changes.
  const int steps = undo().undoCount();
  clock->click();
  ASSERT_EQ(pickers_->asked.size(), 1);
  EXPECT_EQ(pickers_->asked[0].title, "Checkpoint for \"Pack\"");
  EXPECT_TRUE(pickers_->asked[0].use24Hour);
  // With no checkpoint yet, the picker starts at the task's start time.
  EXPECT_EQ(pickers_->asked[0].initial, QTime(22, 0));
  EXPECT_EQ(undo().undoCount(), steps);
  EXPECT_FALSE(storedSteps(id, 1).first().targetAt);

  pickers_->reply = QTime(0, 30);
  clock->click();
  // 00:30 on 10 June is before the start, so the time is taken on 11 June, where it falls inside
  // the span.
  EXPECT_EQ(storedSteps(id, 1).first().targetAt, checklistDay(0, 30, 1));
  comesBack(editor);
  MiniAction* chip = editor->rows().first()->checkpointAction();
  EXPECT_TRUE(chip->isChip());
  EXPECT_EQ(chip->text(), "00:30");
  EXPECT_EQ(chip->toolTip(), "Clear checkpoint");

  // Opened again, the picker starts at the checkpoint; 12:00 falls back to the start.
  pickers_->reply = QTime(12, 0);
  // Called directly because a click on the chip would now clear the checkpoint instead of asking
  // for a time.
  editor->pickTarget(QStringLiteral("pack"));
  EXPECT_EQ(pickers_->asked.last().initial, QTime(0, 30));
  // 12:00 is too early on 10 June and too late on 11 June, so no day in the span fits.
  EXPECT_EQ(storedSteps(id, 1).first().targetAt, checklistDay(22));
  comesBack(editor);
  editor->rows().first()->checkpointAction()->click();
  EXPECT_FALSE(storedSteps(id, 1).first().targetAt);
}

TEST_F(ChecklistEditorTest, ACheckpointPickedAcrossTheSpringClockChangeIsStoredAtThePickedTime) {
  // Has to be in place before the local times below are built, since they are read in this zone.
  testing::ScopedTimeZone berlin("Europe/Berlin");
  const QString id =
      task(QDateTime(QDate(2025, 3, 29), QTime(22, 0)), QDateTime(QDate(2025, 3, 30), QTime(4, 0)));
  setSteps(id, {editorStep("Night shift")});
  ChecklistEditor* editor = open(id);
  // Clocks skip from 02:00 to 03:00 that night. By the clock, 03:30 is 5.5 hours after 22:00, but
  // adding 5.5 elapsed hours would give 04:30, which is also past the end of the task.
  pickers_->reply = QTime(3, 30);
  editor->rows().first()->checkpointAction()->click();
  const std::optional<QDateTime> stored = storedSteps(id, 1).first().targetAt;
  ASSERT_TRUE(stored);
  // Converted to local time first, so the check does not depend on the time form used for storage.
  EXPECT_EQ(stored->toLocalTime().date(), QDate(2025, 3, 30));
  EXPECT_EQ(stored->toLocalTime().time(), QTime(3, 30));
  comesBack(editor);
  EXPECT_EQ(editor->rows().first()->checkpointAction()->text(), "03:30");
}

TEST_F(ChecklistEditorTest, AnEmptyListShowsNoProgressAndOnlyTheInsertButtonWorks) {
  const QString id = task(checklistDay(12), checklistDay(13));
  ChecklistEditor* editor = open(id);
  EXPECT_TRUE(editor->rows().isEmpty());
  EXPECT_TRUE(editor->progressBar()->isHidden());
  EXPECT_TRUE(editor->countLabel()->isHidden());
  EXPECT_FALSE(editor->saveButton()->works());
  EXPECT_FALSE(editor->saveButton()->isEnabled());
  EXPECT_EQ(editor->saveButton()->toolTip(), "Save as a reusable checklist");
  EXPECT_TRUE(editor->insertButton()->works());
  EXPECT_EQ(editor->insertButton()->toolTip(), "Insert a saved checklist");
  EXPECT_EQ(Tooltips::waitOf(editor->saveButton()), 400);
  EXPECT_EQ(Tooltips::waitOf(editor->insertButton()), 400);
  // The save button has no steps to save, and its different colour shows that it is dimmed.
  EXPECT_NE(editor->saveButton()->color(), editor->insertButton()->color());
  EXPECT_FALSE(editor->addField()->isHidden());
  EXPECT_EQ(editor->addField()->placeholderText(), "Add step");

  // Pressing the dimmed button does nothing.
  editor->saveButton()->click();
  EXPECT_EQ(editor->snippetMode(), ChecklistSnippetMode::none);
}

TEST_F(ChecklistEditorTest, ProgressFillsInTheSuccessColourWhenEveryStepIsDone) {
  const QString id = task(checklistDay(12), checklistDay(13));
  QList<ChecklistItem> steps{editorStep("A"), editorStep("B", "a"), editorStep("C")};
  steps[0].done = true;
  setSteps(id, steps);
  ChecklistEditor* editor = open(id);
  const TarpinColors& colors = container().read(themeColorsProvider).state();
  // Sub-steps count like top-level ones: A is done, B under it and C are not, so the share is 1 of
  // 3.
  EXPECT_EQ(editor->countLabel()->text(), "1 / 3 done");
  EXPECT_NEAR(editor->progressBar()->share(), 1.0 / 3, 1e-9);
  EXPECT_EQ(editor->progressBar()->fillColor(), colors.accent);

  rowFor(editor, "B")->tickBox()->click();
  comesBack(editor);
  rowFor(editor, "C")->tickBox()->click();
  comesBack(editor);
  EXPECT_FALSE(editor->progressBar()->isHidden());
  EXPECT_EQ(editor->countLabel()->text(), "3 / 3 done");
  EXPECT_DOUBLE_EQ(editor->progressBar()->share(), 1.0);
  // The fill changes from the accent colour to the success colour once the last step is ticked.
  EXPECT_EQ(editor->progressBar()->fillColor(), colors.success);
  EXPECT_TRUE(rowFor(editor, "C")->textLabel()->font().strikeOut());
}

TEST_F(ChecklistEditorTest, StepTextsFollowThePagesTextSize) {
  const QString id = task(checklistDay(12), checklistDay(13));
  setSteps(id, {editorStep("A")});
  ChecklistEditor* editor = open(id);
  const int plain = editor->rows().first()->textLabel()->font().pixelSize();
  // No comesBack follows: the open editor must react to the scale itself, in its rows and in the
  // add field. The plain size is measured beforehand as the base for 1.5.
  container().set(contentScaleProvider, 1.5);
  EXPECT_EQ(editor->rows().first()->textLabel()->font().pixelSize(), qRound(plain * 1.5));
  EXPECT_EQ(editor->addField()->font().pixelSize(), qRound(plain * 1.5));
}

TEST_F(ChecklistEditorTest, TheCheckMarkIsDarkOnALightAccentAndLightOnADarkOne) {
  EXPECT_EQ(ChecklistTickBox::checkColorOn(0xFFFFE082), 0xFF141312u);
  EXPECT_EQ(ChecklistTickBox::checkColorOn(0xFFFFFFFF), 0xFF141312u);
  EXPECT_EQ(ChecklistTickBox::checkColorOn(0xFF3B5BDB), 0xFFFAF8F5u);
  // Mid grey still gets the light mark, so the switch to the dark one happens at a brighter accent
  // than this.
  EXPECT_EQ(ChecklistTickBox::checkColorOn(0xFF808080), 0xFFFAF8F5u);

  // The drawn box carries the mark in that colour.
  const QRgb accent = container().read(themeColorsProvider).state().accent;
  ChecklistTickBox box(container(), true, 36);
  QImage image(box.size(), QImage::Format_ARGB32_Premultiplied);
  // A new QImage holds uninitialised pixels, and a leftover one could match the mark colour by
  // chance.
  image.fill(Qt::transparent);
  box.render(&image);
  bool markFound = false;
  const QRgb mark = ChecklistTickBox::checkColorOn(accent);
  // The inner break leaves one row only; the flag in this condition ends the outer loop too. An
  // exact match needs at least one pixel of the mark that is not blended at its edge.
  for (int y = 0; y < image.height() && !markFound; ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (image.pixel(x, y) == mark) {
        markFound = true;
        break;
      }
    }
  }
  EXPECT_TRUE(markFound);
}

TEST_F(ChecklistEditorTest, SavingANamedChecklistIgnoresBlankNamesAndKeepsTheNameWhenClosed) {
  const QString id = task(checklistDay(12), checklistDay(13));
  setSteps(id, {editorStep("A"), editorStep("B", "a")});
  ChecklistEditor* editor = open(id);
  editor->saveButton()->click();
  EXPECT_EQ(editor->snippetMode(), ChecklistSnippetMode::saving);
  EXPECT_TRUE(editor->saveButton()->isActive());
  EXPECT_EQ(editor->nameField()->placeholderText(), "Name this checklist…");
  EXPECT_TRUE(editor->nameField()->hasFocus());

  // A blank name saves nothing and leaves the name field open for another try.
  type(editor->nameField(), QStringLiteral("  "));
  EXPECT_EQ(editor->snippetMode(), ChecklistSnippetMode::saving);
  editor->nameField()->setText(QStringLiteral(" Trip "));
  // A second press on the same button closes the field without saving. The draft, spaces included,
  // survives this and the switch to inserting and back.
  editor->saveButton()->click();
  EXPECT_EQ(editor->snippetMode(), ChecklistSnippetMode::none);
  EXPECT_FALSE(editor->nameField()->isVisible());
  editor->insertButton()->click();
  EXPECT_EQ(editor->snippetMode(), ChecklistSnippetMode::inserting);
  editor->saveButton()->click();
  EXPECT_EQ(editor->snippetMode(), ChecklistSnippetMode::saving);
  EXPECT_EQ(editor->nameField()->text(), " Trip ");

  QTest::keyClick(editor->nameField(), Qt::Key_Return);
  EXPECT_EQ(editor->snippetMode(), ChecklistSnippetMode::none);
  EXPECT_TRUE(editor->nameField()->text().isEmpty());
  // The saved list reaches its provider through events, so they run before it is read. The name
  // arrives trimmed, as "Trip".
  testing::drainEvents();
  const auto& saved = container().read(checklistSnippetsProvider);
  ASSERT_TRUE(saved.hasValue());
  ASSERT_EQ(saved.value().size(), 1u);
  EXPECT_EQ(saved.value().front().name, "Trip");
}

TEST_F(ChecklistEditorTest, InsertingAppendsASavedChecklistUntickedWithFreshIds) {
  const QString id = task(checklistDay(12), checklistDay(13));
  setSteps(id, {editorStep("Keep")});
  ChecklistEditor* editor = open(id);
  editor->insertButton()->click();
  EXPECT_FALSE(editor->noSnippetsLabel()->isHidden());
  EXPECT_EQ(editor->noSnippetsLabel()->text(),
            "No saved checklists yet — save one with the bookmark icon.");
  EXPECT_TRUE(editor->snippetChips().isEmpty());

  QList<ChecklistItem> saved{editorStep("Pack"), editorStep("Socks", "pack")};
  saved[0].done = true;
  // Saved behind the editor's back while it is in inserting mode: the chip must appear and the
  // hint must go once events have run, without a refresh from the inspector.
  ASSERT_TRUE(repo().fields().saveChecklistSnippet(QStringLiteral("Trip"), saved));
  testing::drainEvents();
  ASSERT_EQ(editor->snippetChips().size(), 1);
  EXPECT_TRUE(editor->noSnippetsLabel()->isHidden());
  EXPECT_EQ(editor->snippetChips().first()->text(), "Trip");
  editor->snippetChips().first()->click();
  EXPECT_EQ(editor->snippetMode(), ChecklistSnippetMode::none);

  const QList<ChecklistItem> stored = storedSteps(id, 1);
  ASSERT_EQ(stored.size(), 3);
  EXPECT_EQ(stored[1].text, "Pack");
  EXPECT_EQ(stored[2].text, "Socks");
  // Reusing the saved id would give two steps the same id when a checklist is inserted twice.
  EXPECT_NE(stored[1].id, "pack");
  EXPECT_FALSE(stored[1].done);
  // The parent link is rewritten to the new id of Pack; the saved "pack" would point to no step in
  // this list.
  EXPECT_EQ(stored[2].parentId, stored[1].id);
}

TEST_F(ChecklistEditorTest, TwoTicksInOneTurnAreBothStored) {
  const QString id = task(checklistDay(12), checklistDay(13));
  setSteps(id, {editorStep("A"), editorStep("B"), editorStep("C")});
  ChecklistEditor* editor = open(id);
  ChecklistRow* a = rowFor(editor, "A");
  ChecklistRow* c = rowFor(editor, "C");
  a->tickBox()->click();
  // The one-second rebuild passes the list it read before the write came back.
  refreshChecklistSection(
      editor,
      SectionViewContext{
          container(), stored(id), inspectorPageContent(stored(id), 1), PlannedSection{}, {}, {}});
  c->effortBadge()->click();
  // Follows the effort change with no comesBack between them, so it must build on the list that
  // change produced. Starting from an older list would lose the effort or the tick on A.
  c->tickBox()->click();
  QList<bool> done;
  for (const ChecklistItem& item : storedSteps(id, 1)) done << item.done;
  EXPECT_EQ(done, (QList<bool>{true, false, true}));
  EXPECT_EQ(storedSteps(id, 1)[2].effort, TaskEffort::low);

  // Once the stored list is passed in, changes start from it again.
  comesBack(editor);
  // Ticks the last open step after the refresh; A and C must keep their ticks for all three to be
  // done.
  rowFor(editor, "B")->tickBox()->click();
  done.clear();
  for (const ChecklistItem& item : storedSteps(id, 1)) done << item.done;
  EXPECT_EQ(done, (QList<bool>{true, true, true}));
}

TEST_F(ChecklistEditorTest, AChangeThatCouldNotBeStoredIsNoBaseForTheNext) {
  QList<QList<ChecklistItem>> handed;
  // Captured by reference, so the test can refuse the first change and accept the next without
  // making a new editor.
  bool accept = false;
  ChecklistEditorActions actions;
  actions.change = [&](const QList<ChecklistItem>& steps) {
    handed.append(steps);
    return accept;
  };
  // Built without the repository: the change callback takes the place of storing, and its return
  // value tells the editor whether the list was kept.
  ChecklistEditor editor(container(), QStringLiteral("t"), 1, actions);
  editor.setSteps({editorStep("A"), editorStep("B")}, checklistDay(12), checklistDay(13));
  editor.rows()[0]->tickBox()->click();
  accept = true;
  editor.rows()[1]->tickBox()->click();
  ASSERT_EQ(handed.size(), 2);
  // The refused tick on A must not travel along with the later tick on B, although both clicks hit
  // the same editor with no new list passed in between.
  EXPECT_FALSE(handed[1][0].done);
  EXPECT_TRUE(handed[1][1].done);
}

TEST_F(ChecklistEditorTest, TheAddFieldMarksWhereTheUserLastTypedUntilTheEditorGoes) {
  const QString id = task(checklistDay(12), checklistDay(13), 1);
  ChecklistEditor* editor = open(id, 2);
  EXPECT_FALSE(editor->addRowFocused());
  // Takes real keyboard focus, which works because open has activated the window.
  editor->addField()->setFocus();
  EXPECT_TRUE(editor->addField()->hasFocus());
  EXPECT_TRUE(editor->addRowFocused());
  const auto focus = container().read(lastChecklistFocusProvider);
  ASSERT_TRUE(focus);
  EXPECT_EQ(focus->target, (ChecklistTarget{id, 2}));

  delete editor;
  // The target is checked only after events have run, so clearing it may happen after the delete
  // itself.
  testing::drainEvents();
  EXPECT_FALSE(container().read(lastChecklistFocusProvider));

  // An editor going away leaves another checklist's target alone.
  ChecklistEditor* other = open(id, 1);
  // Points the target at page 2 while the editor shows page 1, as if the user had typed elsewhere
  // since. The editor must compare targets before clearing, or it would wipe the other page's.
  container().set(lastChecklistFocusProvider,
                  std::optional<ChecklistFocus>(ChecklistFocus{ChecklistTarget{id, 2}}));
  delete other;
  testing::drainEvents();
  EXPECT_TRUE(container().read(lastChecklistFocusProvider));
}

}  // namespace
}  // namespace nolvex
