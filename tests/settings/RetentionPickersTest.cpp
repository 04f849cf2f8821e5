// The retention and attachment choices of the local data card, and the forget-calendar buttons.

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>

#include "core/cells/Container.h"
#include "data/AppDatabase.h"
#include "data/AppStatsQueries.h"
#include "data/DatabaseProvider.h"
#include "models/task/HistoryEvent.h"
#include "state/repository/ImportStore.h"
#include "state/repository/SettingsStore.h"
#include "state/repository/TaskRepository.h"
#include "state/repository/TaskStore.h"
#include "state/repository/UndoManager.h"
#include "support/AppFixture.h"
#include "support/EventLoopWait.h"
#include "widgets/common/ConfirmDialog.h"
#include "widgets/settings/RetentionPickers.h"
#include "widgets/settings/SettingsControls.h"

namespace nolvex {
namespace {

using testing::AppFixture;
using testing::drainEvents;
using testing::pumpUntil;

// Drives the retention and attachment pickers and the forget-calendar row against the fixture's
// database, checking what is displayed, what is stored and when a confirmation dialog comes in
// between. Old finished tasks are planted in the database with the undo history emptied, so a
// later undo concerns the pick and not the planting. A pick either stores its choice directly or
// leaves a ConfirmDialog under the shared window, where the tests look for it. Stored changes
// reach the chips through the event loop, which has to be drained or pumped before they are read.
QStringList chipLabels(const QList<PolicyChip*>& chips) {
  QStringList out;
  for (const PolicyChip* chip : chips) out << chip->text();
  return out;
}

// Returns the first selected chip's text, or an empty string when none is selected.
QString selectedLabel(const QList<PolicyChip*>& chips) {
  for (const PolicyChip* chip : chips) {
    if (chip->selected()) return chip->text();
  }
  return QString();
}

class RetentionPickersTest : public AppFixture {
 protected:
  // The window is shown up front because a child widget only counts as visible while its ancestors
  // are.
  RetentionPickersTest() {
    window_.resize(700, 500);
    window_.show();
  }

  TaskRepository& repo() { return *container().read(taskRepositoryProvider); }
  AppDatabase& db() { return *container().read(databaseProvider); }

  // A finished task of long ago with notes and a file, written outside the undo history.
  TaskBlock oldFinishedTask(const QString& title) {
    // 400 days back is well beyond the 90 days the tests pick, so the task is due for trimming.
    // The date hangs on the fixture's clock, not on a fixed day.
    const QDateTime end = clock().now().addDays(-400);
    auto made = repo().tasks().createBlock(end.addSecs(-3600), end, {.title = title});
    EXPECT_TRUE(made);
    TaskBlock row = made.valueOr({});
    row.state = QStringLiteral("completed");
    row.description = QStringLiteral("notes");
    row.attachmentsJson = QStringLiteral("[\"a.pdf\"]");
    // The completion is dated to the block's end, so the history is as old as the task.
    row.historyJson = encodeHistory({HistoryEvent{end, HistoryEventType::completed, QString()}});
    EXPECT_TRUE(db().upsertBlock(row.toCompanion()));
    // Emptied last, so that anything recorded while creating the task can't be what a later undo()
    // takes back.
    repo().undoManager().clear();
    return row;
  }

  // A failed read and a missing row both come out as nullopt, so check the result before using it
  // unless a choice has surely been stored.
  std::optional<AppStat> stats() { return db().getAppStats().valueOr({}); }

  // The window owns the new picker, so the reference holds until the window goes. Pickers made
  // earlier in the same test stay alive underneath.
  template <class Picker>
  Picker& picker() {
    auto* made = new Picker(container(), &window_);
    made->setGeometry(0, 0, 700, 200);
    made->show();
    drainEvents();
    return *made;
  }

  // Returns null when no dialog is open. The last match is taken in case an earlier one is still
  // attached to the window.
  ConfirmDialog* confirmDialog() {
    const auto open = window_.findChildren<ConfirmDialog*>();
    return open.isEmpty() ? nullptr : open.last();
  }

  // As a member of the derived class it is destroyed before the AppFixture base, and takes its
  // child pickers and dialogs with it.
  QWidget window_;
};

TEST_F(RetentionPickersTest, ChipsFollowTheStoredRowAndAnUnknownPolicyReadsAsNever) {
  auto& retention = picker<RetentionPicker>();
  auto& attachments = picker<AttachmentPolicyPicker>();
  EXPECT_EQ(chipLabels(retention.chips()),
            (QStringList{"Forever", "After 3 months", "After a year", "After 3 years"}));
  EXPECT_EQ(chipLabels(attachments.chips()),
            (QStringList{"Never", "24 hours after finished", "1 week after finished"}));
  EXPECT_EQ(selectedLabel(retention.chips()), "Forever");
  EXPECT_EQ(selectedLabel(attachments.chips()), "Never");

  // Nothing to trim: stored at once, without a dialog.
  retention._pick(90);
  ASSERT_TRUE(pumpUntil([&] { return selectedLabel(retention.chips()) == "After 3 months"; }));
  EXPECT_EQ(confirmDialog(), nullptr);

  // "monthly" matches none of the three choices. It is written straight to the row, since the
  // picker itself offers no way to store it.
  ASSERT_TRUE(repo().settings().writeAppStats(
      [](AppStatsCompanion& row) { row.clearAttachmentsPolicy = QStringLiteral("monthly"); }));
  ASSERT_TRUE(pumpUntil([&] { return !attachments.chips().isEmpty(); }));
  drainEvents();
  EXPECT_EQ(selectedLabel(attachments.chips()), "Never");
}

// The old task matters here: there is something to trim, so a missing dialog is down to the choice
// and not to an empty database.
TEST_F(RetentionPickersTest, ForeverAndNeverNeverAsk) {
  oldFinishedTask(QStringLiteral("Old"));
  auto& retention = picker<RetentionPicker>();
  auto& attachments = picker<AttachmentPolicyPicker>();
  retention.chips()[0]->click();
  attachments.chips()[0]->click();
  drainEvents();
  EXPECT_EQ(confirmDialog(), nullptr);
  // Forever is stored as 0 days. Reading through the optional relies on the clicks having created
  // the row.
  EXPECT_EQ(stats()->retentionDays, 0);
  EXPECT_EQ(stats()->clearAttachmentsPolicy, "never");
}

// Cancelling leaves the tasks alone, so the counts build up: one task gives "1 finished task", a
// second gives "2 finished tasks", and the attachment case adds none and still counts 2.
TEST_F(RetentionPickersTest, TheDialogsCountTheTasksTheyWouldChange) {
  // Each case adds its tasks to those of the cases before it.
  struct Case {
    int addedTasks;
    bool retention;
    QString title;
    QString body;
    QString confirm;
  };
  const QString undo = QStringLiteral(
      " Undo (Ctrl+Z) reverses it right after, but not once you've done something else.");
  const std::vector<Case> cases{
      {1, true, "Trim old tasks now?",
       "This immediately reduces 1 finished task to a title, times and state — descriptions, "
       "checklists, drawings, extra pages and attachments come off." +
           undo,
       "Trim 1"},
      {1, true, "Trim old tasks now?",
       "This immediately reduces 2 finished tasks to a title, times and state — descriptions, "
       "checklists, drawings, extra pages and attachments come off." +
           undo,
       "Trim 2"},
      {0, false, "Clear attachments now?",
       "This immediately strips files and voice notes off 2 finished tasks — the text stays." +
           undo,
       "Clear 2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.confirm.toStdString());
    for (int i = 0; i < c.addedTasks; ++i) oldFinishedTask(QStringLiteral("Old"));
    if (c.retention) {
      picker<RetentionPicker>()._pick(90);
    } else {
      picker<AttachmentPolicyPicker>()._pick(ClearAttachmentsPolicy::Weekly);
    }
    // Nothing drains the event loop after the pick, so the dialog has to exist by the time _pick
    // returns.
    ConfirmDialog* dialog = confirmDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->titleLabel()->text(), c.title);
    EXPECT_EQ(dialog->bodyLabel()->text(), c.body);
    EXPECT_EQ(dialog->confirmButton()->text(), c.confirm);
    // Cancel stores nothing.
    dialog->cancelButton()->click();
    drainEvents();
    const auto row = stats();
    // No row at all also counts as nothing stored; otherwise both fields must still hold their
    // Forever and Never values.
    EXPECT_TRUE(!row || (row->retentionDays == 0 && row->clearAttachmentsPolicy == "never"));
  }
}

// Confirmed trimming is undoable, mended: the trim happens at once as the user's step.
TEST_F(RetentionPickersTest, ConfirmedTrimHappensAtOnceAndOneUndoGivesTheContentBack) {
  const TaskBlock old = oldFinishedTask(QStringLiteral("Old"));
  auto& retention = picker<RetentionPicker>();
  retention._pick(90);
  ConfirmDialog* dialog = confirmDialog();
  ASSERT_NE(dialog, nullptr);
  dialog->confirmButton()->click();
  drainEvents();
  // valueOr covers a failed read and value_or a missing task; either way the checks below run on a
  // default TaskBlock.
  const TaskBlock trimmed = repo().tasks().getBlock(old.id).valueOr({}).value_or(TaskBlock{});
  EXPECT_EQ(trimmed.description, QString());
  EXPECT_EQ(trimmed.attachmentsJson, "[]");
  EXPECT_EQ(stats()->retentionDays, 90);
  // The history was emptied after planting the task, so this succeeds only if the trim recorded a
  // step of its own.
  ASSERT_TRUE(repo().undoManager().undo());
  const TaskBlock back = repo().tasks().getBlock(old.id).valueOr({}).value_or(TaskBlock{});
  EXPECT_EQ(back.description, "notes");
  EXPECT_EQ(back.attachmentsJson, "[\"a.pdf\"]");
}

TEST_F(RetentionPickersTest, ForgetButtonsFollowTheImportedCalendarsLive) {
  // The test never calls show() on the row: it has to stay hidden while there are no calendars and
  // show itself once one is imported.
  auto* row = new ForgetCalendarRow(container(), &window_);
  row->setGeometry(0, 300, 700, 100);
  drainEvents();
  EXPECT_TRUE(row->buttons().isEmpty());
  EXPECT_FALSE(row->isVisible());

  const QString calendar = QStringLiteral(
      "BEGIN:VCALENDAR\r\nBEGIN:VEVENT\r\nUID:u1\r\nSUMMARY:Standup\r\n"
      "DTSTART:20250610T090000\r\nDTEND:20250610T093000\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n");
  // The file name given here is what the button shows after "Forget".
  ASSERT_TRUE(repo().imports().importIcs(calendar, QStringLiteral("Work.ics")));
  ASSERT_TRUE(pumpUntil([&] { return !row->buttons().isEmpty(); }));
  ASSERT_EQ(row->buttons().size(), 1);
  EXPECT_EQ(row->buttons()[0]->text(), "Forget Work.ics");
  EXPECT_TRUE(row->isVisible());
}

}  // namespace
}  // namespace nolvex
