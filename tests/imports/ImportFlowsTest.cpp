/*
 * Drives the import flows as a user would, from a faked file picker through the confirmation to
 * the message in the snack bar, against a real task store. A test sets the picker's answer, starts
 * a flow, answers the question if one opens, and then compares the message, the number of tasks
 * and the undo state. Flows end over later turns of the event loop, so results are read only after
 * the end has been awaited. The last test leaves the flows aside and counts copies in the job
 * beneath them.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QWidget>
#include <atomic>
#include <memory>
#include <optional>

#include "state/repository/ImportStore.h"
#include "state/repository/ImportedSourcesCell.h"
#include "state/repository/TaskRepository.h"
#include "state/repository/TaskStore.h"
#include "state/repository/UndoManager.h"
#include "support/AppFixture.h"
#include "support/EventLoopWait.h"
#include "support/FakeFilePicker.h"
#include "widgets/common/ConfirmDialog.h"
#include "widgets/common/SnackBar.h"
#include "widgets/common/SnackBarHost.h"
#include "widgets/common/WorkProgress.h"
#include "widgets/imports/ImportFlows.h"
#include "widgets/imports/ImportJob.h"

namespace nolvex::testing {
namespace {

// Three events with different UIDs, which the counts of 3 below rest on.
const QByteArray kWorkCalendar =
    "BEGIN:VCALENDAR\r\n"
    "BEGIN:VEVENT\r\nUID:a\r\nSUMMARY:One\r\nDTSTART:20250610T090000\r\nEND:VEVENT\r\n"
    "BEGIN:VEVENT\r\nUID:b\r\nSUMMARY:Two\r\nDTSTART:20250610T110000\r\nEND:VEVENT\r\n"
    "BEGIN:VEVENT\r\nUID:c\r\nSUMMARY:Three\r\nDTSTART:20250610T130000\r\nEND:VEVENT\r\n"
    "END:VCALENDAR\r\n";

// The flows are handed view, while questions and messages are looked up through the window around
// it. That split lets a test delete the view in mid-flow and still answer the question.
class ImportFlowsTest : public AppFixture {
 protected:
  ImportFlowsTest()
      : picker(installFakeFilePicker(container())), window_(std::make_unique<QWidget>()) {
    // The window is really shown because a child widget counts as visible only while its window
    // is, and question() goes by visibility.
    window_->resize(1000, 700);
    view = new QWidget(window_.get());
    window_->show();
  }

  TaskRepository& repo() { return *container().read(taskRepositoryProvider); }
  UndoManager& undo() { return container().read(undoManagerProvider); }

  // The file is closed on return, so its bytes are on disk before a flow opens it. A failed open
  // is recorded as a test failure, yet the path still comes back.
  QString file(const QString& name, const QByteArray& bytes) {
    const QString path = QDir(root()).filePath(name);
    QFile out(path);
    EXPECT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(bytes);
    return path;
  }
  void answer(const QStringList& paths) { picker->openAnswer = paths; }

  // Starts the flow and runs the event loop until it asks something or has ended: the files are
  // read on a worker and written over turns of the loop.
  using Flow = void (*)(Container&, QWidget*, std::function<void()>);
  void start(Flow flow) {
    // Reset before the call, since a flow may end before it returns.
    ended = false;
    flow(container(), view, [this] { ended = true; });
    // Stops at a question as well as at the end, because a flow that asks cannot end until the
    // test answers. Such tests follow up with waitForEnd().
    pumpUntil([&] { return ended || question(); });
  }
  // Waits for the flow started last to end.
  bool waitForEnd() {
    return pumpUntil([&] { return ended; });
  }

  // The confirmation open over the window, or none.
  ConfirmDialog* question() {
    drainEvents();
    const auto open = window_->findChildren<ConfirmDialog*>();
    for (auto* dialog : open) {
      // Hidden dialogs are passed over, so one that was answered but still hangs under the window
      // is not taken for a new question.
      if (dialog->isVisible()) return dialog;
    }
    return nullptr;
  }
  QString snack() {
    drainEvents();
    return windowSnackBar(container(), window_.get()).message();
  }
  int liveTasks() { return static_cast<int>(repo().tasks().getAllBlocks().valueOr({}).size()); }

  std::shared_ptr<FakeFilePicker> picker;
  // Owned by the window as its child. Deleting it early is allowed, as Qt then takes it off the
  // window's list of children.
  QWidget* view;
  bool ended = false;

 private:
  std::unique_ptr<QWidget> window_;
};

TEST_F(ImportFlowsTest, ImportingACalendarSaysWhatCameIn) {
  answer({file("Work.ics", kWorkCalendar)});
  start(importCalendar);
  ASSERT_EQ(picker->openRequests.size(), 1u);
  EXPECT_EQ(picker->openRequests[0].extensions, QStringList({"ics"}));
  EXPECT_FALSE(picker->openRequests[0].multiple);
  EXPECT_EQ(snack(), "Work.ics — 3 added");
  EXPECT_EQ(liveTasks(), 3);

  // The byte E9 followed by a line break is not valid UTF-8, so the file is refused as a whole,
  // with the same sentence as a file that does not exist.
  answer({file("Bad.ics", "BEGIN:VCALENDAR\r\nSUMMARY:caf\xE9\r\n")});
  start(importCalendar);
  EXPECT_EQ(snack(), "Bad.ics could not be read");
  answer({QDir(root()).filePath("Missing.ics")});
  start(importCalendar);
  EXPECT_EQ(snack(), "Missing.ics could not be read");

  const int steps = undo().undoCount();
  // An empty answer stands for a picker closed without a choice: the flow still reports its end
  // and leaves no undo step.
  answer({});
  start(importCalendar);
  EXPECT_TRUE(ended);
  EXPECT_EQ(undo().undoCount(), steps);
}

TEST_F(ImportFlowsTest, ForgettingACalendarAsksThenRemovesItsTasksAsOneStep) {
  ASSERT_TRUE(repo().imports().importIcs(QString::fromUtf8(kWorkCalendar), "Work.ics"));
  ASSERT_TRUE(repo().imports().importIcs(
      "BEGIN:VEVENT\r\nUID:h\r\nDTSTART:20250611T090000\r\nEND:VEVENT\r\n", "home.ics"));
  // Three tasks from Work.ics, one from home.ics and this one made by hand give the five counted
  // below.
  ASSERT_TRUE(repo().tasks().createUnscheduled("Mine"));
  auto sources = container().subscribe(importedSourcesProvider, [](const auto&) {});
  drainEvents();
  // "home.ics" comes first although it was imported second and although a capital W sorts before h
  // by character code.
  EXPECT_EQ(container().read(importedSourcesProvider).value(),
            QStringList({"home.ics", "Work.ics"}));

  // Called directly, since this flow takes no callback for its end as the imports do.
  forgetCalendar(container(), view, "Work.ics");
  ConfirmDialog* dialog = question();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->titleLabel()->text(), "Forget Work.ics?");
  EXPECT_EQ(dialog->bodyLabel()->text(),
            "Removes the 3 tasks this calendar added. Nothing you made yourself is touched.");
  EXPECT_EQ(dialog->cancelButton()->text(), "Keep");
  EXPECT_EQ(dialog->confirmButton()->text(), "Forget");
  dialog->cancelButton()->click();
  EXPECT_EQ(liveTasks(), 5);

  forgetCalendar(container(), view, "Work.ics");
  question()->confirmButton()->click();
  EXPECT_EQ(snack(), "Work.ics — 3 tasks removed");
  // Five less the three of Work.ics: the other calendar's task and the hand-made one remain.
  EXPECT_EQ(liveTasks(), 2);
  EXPECT_EQ(container().read(importedSourcesProvider).value(), QStringList({"home.ics"}));

  // A single undo must bring back all three tasks and the calendar's entry in the list of sources.
  ASSERT_TRUE(undo().undo());
  drainEvents();
  EXPECT_EQ(liveTasks(), 5);
  EXPECT_EQ(container().read(importedSourcesProvider).value(),
            QStringList({"home.ics", "Work.ics"}));
}

// One event checks the singular wording, in the question as well as in the message.
TEST_F(ImportFlowsTest, ForgettingOneTaskSaysOneTask) {
  ASSERT_TRUE(repo().imports().importIcs(
      "BEGIN:VEVENT\r\nUID:a\r\nDTSTART:20250610T090000\r\nEND:VEVENT\r\n", "Solo.ics"));
  forgetCalendar(container(), view, "Solo.ics");
  ConfirmDialog* dialog = question();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->bodyLabel()->text(),
            "Removes the 1 task this calendar added. Nothing you made yourself is touched.");
  dialog->confirmButton()->click();
  EXPECT_EQ(snack(), "Solo.ics — 1 task removed");
}

TEST_F(ImportFlowsTest, TheJsonImportAsksFirstAndOnlyImportGoesOn) {
  const QByteArray exported =
      R"([{"id":"x1","title":"From file","start":"2025-06-10T09:00:00","end":"2025-06-10T10:00:00"}])";
  answer({file("export.json", exported)});
  start(importJsonBackup);
  ASSERT_EQ(picker->openRequests.back().extensions, QStringList({"json"}));
  ConfirmDialog* dialog = question();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->titleLabel()->text(), "Import this export?");
  EXPECT_TRUE(dialog->bodyLabel()->text().startsWith("Tasks are matched by id: "));
  ASSERT_NE(dialog->noteLabel(), nullptr);
  EXPECT_TRUE(dialog->noteLabel()->text().startsWith("Voice notes and drawings can't come back"));
  EXPECT_EQ(dialog->cancelButton()->text(), "Cancel");
  EXPECT_EQ(dialog->confirmButton()->text(), "Import");
  // Declining must still end the flow, or the caller would wait for ever, and it must write
  // nothing.
  dialog->cancelButton()->click();
  ASSERT_TRUE(waitForEnd());
  EXPECT_EQ(liveTasks(), 0);

  // The picker's answer is still set, so the same file is offered again.
  start(importJsonBackup);
  question()->confirmButton()->click();
  ASSERT_TRUE(waitForEnd());
  EXPECT_EQ(snack(), "1 added");
  EXPECT_EQ(undo().state().undoLabel, "Import JSON");

  // A file that cannot be opened fails before the question, so no dialog may appear. Only the
  // start of the sentence is compared; the reason after the dash is left open.
  answer({QDir(root()).filePath("gone.json")});
  start(importJsonBackup);
  EXPECT_EQ(question(), nullptr);
  EXPECT_TRUE(snack().startsWith(QString::fromUtf8("Could not read that file — ")));
}

TEST_F(ImportFlowsTest, AViewThatIsGoneGetsNoMessageButTheWorkIsDone) {
  const QByteArray exported =
      R"([{"id":"x1","start":"2025-06-10T09:00:00","end":"2025-06-10T10:00:00"}])";
  answer({file("export.json", exported)});
  start(importJsonBackup);
  ConfirmDialog* dialog = question();
  ASSERT_NE(dialog, nullptr);
  // The view goes while the question is open. The dialog does not belong to it and can still be
  // clicked, the import is written and its end reported, but there is no view left to give a
  // message to.
  delete view;
  dialog->confirmButton()->click();
  ASSERT_TRUE(waitForEnd());
  EXPECT_EQ(liveTasks(), 1);
  EXPECT_EQ(snack(), "");
}

TEST_F(ImportFlowsTest, NotesFromAnotherAppComeInTogether) {
  // Two files can be read and two cannot: one holds a byte that is not valid UTF-8, the other does
  // not exist. Both good files start with a byte order mark. The header of the CSV is not a row,
  // hence one row.
  answer({file("Trip plan.md", "\xEF\xBB\xBF---\ntitle: Trip plan\n---\n![x](y.png)\n"),
          file("Books.csv", "\xEF\xBB\xBFTitle,Author\r\nDune,Herbert\r\n"),
          file("latin1.txt", "caf\xE9"), QDir(root()).filePath("missing.md")});
  start(importFromAnotherApp);
  ASSERT_TRUE(ended);
  ASSERT_EQ(picker->openRequests.size(), 1u);
  EXPECT_EQ(picker->openRequests[0].extensions, QStringList({"md", "markdown", "csv", "txt"}));
  EXPECT_TRUE(picker->openRequests[0].multiple);
  EXPECT_EQ(snack(),
            "imported 1 page(s) and 1 table(s) with 1 row(s), all unscheduled. 1 image(s) stayed "
            "behind — only the text travels. 2 file(s) couldn't be read.");
  // This long sentence must still have more than four seconds to go when it is looked at.
  EXPECT_GT(windowSnackBar(container(), view).remainingMs(), 4000);
  // The label counts the files that came in, not the four that were picked.
  EXPECT_EQ(undo().state().undoLabel, "Import 2 files");
}

// Every import has stated limits: a file (or a set of files) past them is refused with a
// sentence naming the limit, before anything is written, and the window never waits on it.
TEST_F(ImportFlowsTest, FilesPastTheImportLimitsAreRefusedAndNothingIsWritten) {
  // A file the size of its content, or of a length that is never read.
  const auto sparse = [&](const QString& name, qint64 size) {
    // Writes one byte and then sets the length on disk, so a file one byte past the limit needs no
    // buffer of that size in memory.
    QFile out(file(name, "x"));
    EXPECT_TRUE(out.resize(size));
    return out.fileName();
  };
  QByteArray events = "BEGIN:VCALENDAR\r\n";
  // Counting from 0 up to and including the limit gives one more than it allows: 100,001 events
  // here, and likewise 20,001 rows, 200,001 entries and 1,001 files.
  for (int i = 0; i <= 100000; ++i) events += "BEGIN:VEVENT\r\nEND:VEVENT\r\n";
  QByteArray wide = "Name";
  for (int i = 0; i < 100000; ++i) wide += ",c" + QByteArray::number(i);
  QByteArray longTable = "Name\n";
  for (int i = 0; i <= 20000; ++i) longTable += "r\n";
  QByteArray entries = "[";
  // The comma goes before each entry but the first, which keeps the text valid JSON, so that the
  // count is what gets refused.
  for (int i = 0; i <= 200000; ++i) entries += i ? ",{}" : "{}";
  entries += "]";
  QStringList thousandFiles;
  // The same path over and over, to a file this test never creates: the number of picks is
  // refused, not their content.
  for (int i = 0; i <= 1000; ++i) thousandFiles << QDir(root()).filePath("n.md");

  struct Case {
    Flow flow;
    QStringList picked;
    QString said;
  };
  // Each case breaks one limit and names the sentence expected. In deep.json the outer bracket is
  // the list of entries and the 65 within it are one entry, a level past the 64 allowed. Cell.csv
  // puts 70,000 characters in a single cell against a limit of 65,536.
  const Case cases[] = {
      {importCalendar,
       {sparse("Big.ics", 64LL * 1024 * 1024 + 1)},
       "Big.ics is larger than 64 MiB, the most that can be imported at once"},
      {importCalendar,
       {file("Long.ics", "BEGIN:VEVENT\r\nDESCRIPTION:" + QByteArray(1024 * 1024, 'a') + "\r\n")},
       "Long.ics has a line longer than 1 MiB, the most that can be imported"},
      {importCalendar,
       {file("Many.ics", events)},
       "Many.ics holds more than 100,000 events, the most that can be imported at once"},
      {importJsonBackup,
       {sparse("big.json", 256LL * 1024 * 1024 + 1)},
       "big.json is larger than 256 MiB, the most that can be imported at once"},
      {importJsonBackup,
       {file("many.json", entries)},
       "That file holds more than 200,000 tasks, the most that can be imported at once"},
      {importJsonBackup,
       {file("deep.json", "[" + QByteArray(65, '[') + QByteArray(65, ']') + "]")},
       "An entry of that file nests deeper than 64 levels"},
      {importFromAnotherApp,
       {file("Wide.csv", wide)},
       "Wide.csv holds more than 500 columns, the most that can be imported at once"},
      {importFromAnotherApp,
       {file("Long.csv", longTable)},
       "Long.csv holds more than 20,000 rows, the most that can be imported at once"},
      {importFromAnotherApp,
       {file("Cell.csv", "Name\n\"" + QByteArray(70000, 'a') + "\"\n")},
       "Cell.csv holds more than 65,536 characters in one cell, the most that can be imported at "
       "once"},
      {importFromAnotherApp,
       {sparse("Huge.md", 16LL * 1024 * 1024 + 1)},
       "Huge.md is larger than 16 MiB, the most that can be imported at once"},
      {importFromAnotherApp, thousandFiles,
       "More than 1000 files were picked, the most that can be imported at once"},
  };
  // Taken before the first case and compared after the last, so a step left behind by any refusal
  // shows up.
  const int steps = undo().undoCount();
  for (const Case& c : cases) {
    answer(c.picked);
    start(c.flow);
    // The export is read whole only once the user has said to import it.
    if (ConfirmDialog* asked = question()) asked->confirmButton()->click();
    // Large inputs take longer to read, so the wait is given far more room than the default.
    ASSERT_TRUE(pumpUntil([&] { return ended; }, 60000)) << c.said.toStdString();
    EXPECT_EQ(snack(), c.said);
  }
  EXPECT_EQ(liveTasks(), 0);
  EXPECT_EQ(undo().undoCount(), steps);
}

// A long import shows its progress over the window, and "Cancel" leaves nothing of it behind.
TEST_F(ImportFlowsTest, ALongImportShowsItsProgressAndCancelWritesNothing) {
  QByteArray calendar = "BEGIN:VCALENDAR\r\n";
  // Enough events to keep the import running until its card appears and can be clicked.
  for (int i = 0; i < 5000; ++i) {
    calendar += "BEGIN:VEVENT\r\nUID:e" + QByteArray::number(i) +
                "\r\nSUMMARY:Meeting\r\nDTSTART:20250610T090000\r\nEND:VEVENT\r\n";
  }
  answer({file("Year.ics", calendar)});
  // Called directly and not through start(), which would pump the loop until the import had ended
  // and leave nothing to cancel.
  importCalendar(container(), view, [this] { ended = true; });
  // Looked up anew at each turn, as the card does not exist until the flow has put it up.
  const auto card = [&] { return view->window()->findChild<WorkProgressCard*>(); };
  ASSERT_TRUE(pumpUntil([&] { return card() && card()->isVisible(); }, 60000));
  EXPECT_EQ(card()->titleLabel()->text(), "Importing Year.ics");
  card()->cancelButton()->click();
  // The click only asks for the stop; the flow still has to wind up over the event loop before its
  // message and the store can be checked.
  ASSERT_TRUE(waitForEnd());
  EXPECT_EQ(snack(), "Import cancelled — nothing was added");
  EXPECT_EQ(liveTasks(), 0);
  EXPECT_FALSE(undo().state().canUndo);
  // Nothing holds the planner afterwards.
  ASSERT_TRUE(repo().tasks().createUnscheduled("Mine"));
}

// Counts the copies made of it: a reading at its limits holds a whole file's rows.
struct CopyCounted {
  // The count is shared by an object and its copies, so a copy made anywhere along the way is seen
  // from the one handle the test keeps. It is atomic because copies could be made on the worker as
  // well as on the window's thread.
  std::shared_ptr<std::atomic_int> copies = std::make_shared<std::atomic_int>(0);
  CopyCounted() = default;
  CopyCounted(const CopyCounted& other) : copies(other.copies) { ++*copies; }
  // Moving hands the counter on without counting and leaves the source with a null pointer, so a
  // moved-from object must not be copied.
  CopyCounted(CopyCounted&&) noexcept = default;
  // Takes over the other's counter first, so the copy is counted there and not on the one being
  // replaced.
  CopyCounted& operator=(const CopyCounted& other) {
    copies = other.copies;
    ++*copies;
    return *this;
  }
  CopyCounted& operator=(CopyCounted&&) noexcept = default;
};

// What a worker read reaches the window's thread moved, never copied there.
TEST_F(ImportFlowsTest, AReadingReachesTheWindowWithoutACopy) {
  // The job is ended by the callback below once the reading has arrived.
  auto* job = new ImportJob(container(), view, QStringLiteral("Importing rows"));
  const auto copies = std::make_shared<std::atomic_int>(0);
  // Stays empty until the reading arrives, which tells "not yet" apart from "no copies".
  std::optional<int> copiesSeen;
  // The first function makes the reading on the worker; the second receives it by value on the
  // window's thread. A copy at any step between them would raise the count above zero.
  job->read<CopyCounted>(
      QStringLiteral("Reading"),
      [copies](const WorkWatch&) {
        CopyCounted read;
        // Swaps in the counter the test holds. This copies only the pointer, not the object, so
        // the count stays at zero.
        read.copies = copies;
        return ImportReading<CopyCounted>::of(std::move(read));
      },
      [&](ImportReading<CopyCounted> reading) {
        ASSERT_TRUE(reading.content);
        copiesSeen = reading.content->copies->load();
        job->end();
      });
  // The callback refers to locals of this test, so the test has to wait here until it has run.
  ASSERT_TRUE(pumpUntil([&] { return copiesSeen.has_value(); }));
  EXPECT_EQ(*copiesSeen, 0);
}

}  // namespace
}  // namespace nolvex::testing
