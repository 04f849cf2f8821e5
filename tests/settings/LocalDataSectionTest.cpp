// The settings' local data card: its rows, the backup line, the exports and what they say, the
// local archive with its restore, and the reset.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>

#include "core/cells/Container.h"
#include "data/AppDatabase.h"
#include "data/DatabaseProvider.h"
#include "models/board/BoardItemKind.h"
#include "platform/FilePicker.h"
#include "platform/LinkLauncher.h"
#include "platform/PlatformCells.h"
#include "screens/AutomaticBackup.h"
#include "state/backup/RestoreRun.h"
#include "state/repository/BlockExistenceCells.h"
#include "state/repository/BoardStore.h"
#include "state/repository/SettingsStore.h"
#include "state/repository/TaskRepository.h"
#include "state/repository/TaskStore.h"
#include "state/shell/BackgroundWork.h"
#include "state/shell/HomeSurfaceCells.h"
#include "support/AppFixture.h"
#include "support/EventLoopWait.h"
#include "support/FakeFilePicker.h"
#include "utils/backup/AutoBackup.h"
#include "widgets/common/ConfirmDialog.h"
#include "widgets/common/SnackBar.h"
#include "widgets/common/SnackBarHost.h"
#include "widgets/settings/AutoBackupRow.h"
#include "widgets/settings/LocalDataSection.h"
#include "widgets/settings/ResetDataDialog.h"
#include "widgets/settings/SettingsControls.h"

namespace nolvex {
namespace {

using testing::AppFixture;
using testing::drainEvents;
using testing::pumpUntil;
using Work = LocalDataSection::Work;

// Exercises the local data card inside a window: clicks start work, a fake file picker answers the
// file dialogs, and the outcome is read from the snack bar, the files on disk and the export stamp
// in the database. The work ends some time after the click, so tests go through run or pump events
// until the section no longer reports that work as running. Picker answers have to be set before
// the click that uses them. Confirmation and reset dialogs are looked up as children of the test
// window, and the end of the process is replaced by a recorder.
QStringList labelsOf(const QList<SettingsButton*>& buttons) {
  QStringList out;
  for (const SettingsButton* button : buttons) out << button->text();
  return out;
}

class LocalDataSectionTest : public AppFixture {
 protected:
  LocalDataSectionTest() {
    picker_ = testing::installFakeFilePicker(container());
    bindBackupLayout(container());
    // Ending the process would end the test run, so the exit code is only noted. The database and
    // the background work are looked at in the same moment, which proves that both had stopped
    // before the end was asked for and not just some time later.
    container().overrideWith(endProcessProvider, EndProcess([this](int code) {
                               closedAtExit_ = container().read(databaseProvider)->isClosed() &&
                                               container().read(backgroundWorkProvider).halted();
                               exitCodes_.push_back(code);
                             }));
    window_.resize(900, 900);
  }

  // Called after a test has made its overrides and seeded its data, since the section is built
  // here. The section gets window_ as its parent, which deletes it, so section_ is only a borrowed
  // pointer.
  LocalDataSection& open() {
    section_ = new LocalDataSection(container(), &window_);
    section_->setGeometry(0, 0, 560, 900);
    window_.show();
    drainEvents();
    return *section_;
  }

  TaskRepository& repo() { return *container().read(taskRepositoryProvider); }

  // The task starts one hour after the fixture's clock and lasts 30 minutes. If it cannot be
  // created, the test is marked as failed and a default block is returned.
  TaskBlock addTask(const QString& title) {
    const QDateTime start = clock().now().addSecs(3600);
    auto made = repo().tasks().createBlock(start, start.addSecs(1800), {.title = title});
    EXPECT_TRUE(made) << made.error().toStdString();
    return made.valueOr({});
  }

  // Reads the database itself. A failed read, a missing row and a row without a stamp all give
  // nullopt.
  std::optional<QDateTime> lastExportedAt() {
    const auto row = container().read(databaseProvider)->getAppStats().valueOr({});
    return row ? row->lastExportedAt : std::nullopt;
  }

  // Presses the button and waits until its work has ended.
  void run(SettingsButton& button, Work work) {
    button.click();
    // The wait ends after 20 seconds at the latest. A failed assertion leaves only this helper, so
    // the calling test still goes on.
    ASSERT_TRUE(pumpUntil([&] { return !section_->running(work); }, 20000))
        << button.text().toStdString();
    drainEvents();
  }

  QString snack() { return windowSnackBar(container(), &window_).message(); }
  int snackMs() { return windowSnackBar(container(), &window_).remainingMs(); }

  // The open confirmation dialog, answered with its confirming or its cancelling button.
  void answerConfirm(bool yes) {
    // More than one dialog may be found below the window, and the last one in the list is
    // answered.
    const auto open = window_.findChildren<ConfirmDialog*>();
    ASSERT_FALSE(open.isEmpty());
    (yes ? open.last()->confirmButton() : open.last()->cancelButton())->click();
    drainEvents();
  }

  // Returns null instead of failing, so the caller has to check before it looks at the labels.
  ConfirmDialog* confirmDialog() {
    const auto open = window_.findChildren<ConfirmDialog*>();
    return open.isEmpty() ? nullptr : open.last();
  }

  QString path(const QString& name) const { return QDir(root()).filePath(name); }

  // Shared with the container: tests set the answers here and count the requests that the section
  // made.
  std::shared_ptr<testing::FakeFilePicker> picker_;
  std::vector<int> exitCodes_;
  // Whether the database was closed and the background work stopped when the run ended.
  bool closedAtExit_ = false;
  // Declared after the picker and the exit records, so the window and the section in it are
  // destroyed before them.
  QWidget window_;
  LocalDataSection* section_ = nullptr;
};

TEST_F(LocalDataSectionTest, ShowsItsThreeRowsInOrderWithTheDangerousOnesInTheDangerColour) {
  LocalDataSection& section = open();
  EXPECT_EQ(labelsOf(section.exportButtons()),
            (QStringList{"JSON", "Markdown", "Calendar", "PDF", "Moodboard"}));
  EXPECT_EQ(labelsOf(section.importButtons()),
            (QStringList{"Markdown / Obsidian", "Calendar", "JSON", "Challenge"}));
  EXPECT_EQ(labelsOf(section.archiveButtons()),
            (QStringList{"Export local archive", "Import local archive", "Reset all data"}));
  // The two lists are joined so that one loop covers all nine export and import buttons.
  for (const SettingsButton* button : section.exportButtons() + section.importButtons()) {
    EXPECT_FALSE(button->danger()) << button->text().toStdString();
  }
  EXPECT_FALSE(section.archiveButtons()[0]->danger());
  EXPECT_TRUE(section.archiveButtons()[1]->danger());
  EXPECT_TRUE(section.archiveButtons()[2]->danger());
  QStringList captions;
  // Collects the captions of the whole section, so the two below the button rows are part of the
  // expected order too.
  for (const auto* label : section.findChildren<SettingsLabel*>()) captions << label->text();
  EXPECT_EQ(captions, (QStringList{"EXPORT", "IMPORT", "LOCAL ARCHIVE & RESET", "KEEP OLD TASKS",
                                   "CLEAR ATTACHMENTS"}));
}

TEST_F(LocalDataSectionTest, TheBackupLineSaysWhetherAndWhenACopyWasMade) {
  // The wording is checked on plain values first, and then again through the row with a file on
  // disk.
  EXPECT_EQ(autoBackupLine(std::nullopt),
            "Daily backup is on. The first copy is made shortly after launch.");
  EXPECT_EQ(autoBackupLine(QDateTime(QDate(2025, 3, 5), QTime(9, 0))),
            "Daily backup is on · last Mar 5 · 7 kept");

  open();
  AutoBackupRow& row = section_->autoBackupRow();
  // The row learns its folder only after a while, and until then the optional is empty.
  ASSERT_TRUE(pumpUntil([&] { return row.folder().has_value(); }));
  EXPECT_TRUE(row.isVisible());
  EXPECT_EQ(row.text()->text(), "Daily backup is on. The first copy is made shortly after launch.");

  const QString folder = *row.folder();
  ASSERT_TRUE(QDir().mkpath(folder));
  QFile archive(QDir(folder).filePath(AutoBackup::archiveName(QDate(2025, 3, 5))));
  ASSERT_TRUE(archive.open(QIODevice::WriteOnly));
  archive.write("zip");
  archive.close();
  // The file is closed and opened again before its time is set. Otherwise the buffered text could
  // reach the disk afterwards and move the modification time to the present.
  ASSERT_TRUE(archive.open(QIODevice::ReadWrite));
  ASSERT_TRUE(archive.setFileTime(QDateTime(QDate(2025, 3, 5), QTime(10, 0)),
                                  QFileDevice::FileModificationTime));
  archive.close();
  // The new line does not appear at once, so the test waits for a word that only the version with
  // a date contains.
  row.refresh();
  ASSERT_TRUE(pumpUntil([&] { return row.text()->text().contains(QStringLiteral("last")); }));
  EXPECT_EQ(row.text()->text(), "Daily backup is on · last Mar 5 · 7 kept");
}

// Opens nothing; remembers each path it was asked to open.
class RecordingLinkLauncher final : public LinkLauncher {
 public:
  bool isAvailable() const override { return true; }
  bool openUrl(const QUrl&) override { return true; }
  bool openFile(const QString& path) override {
    opened << path;
    return true;
  }
  QStringList opened;
};

TEST_F(LocalDataSectionTest, OpenFolderHandsTheBackupFolderToTheLinkLauncher) {
  auto launcher = std::make_shared<RecordingLinkLauncher>();
  // The override replaces the registry as a whole, so the fake picker has to be registered again
  // beside the launcher. This happens before open, so the section is built with it.
  auto registry = std::make_shared<PlatformRegistry>();
  registry->registerPlugin(QString::fromLatin1(FilePicker::kChannel), picker_);
  registry->registerPlugin(QString::fromLatin1(LinkLauncher::kChannel), launcher);
  container().overrideWith(platformRegistryProvider,
                           std::shared_ptr<const PlatformRegistry>(registry));
  open();
  AutoBackupRow& row = section_->autoBackupRow();
  ASSERT_TRUE(pumpUntil([&] { return row.folder().has_value(); }));
  row.openFolderButton()->click();
  EXPECT_EQ(launcher->opened, QStringList{*row.folder()});
  // The test does not create the folder itself. A launcher handed a path that does not exist would
  // have nothing to open.
  EXPECT_TRUE(QDir(*row.folder()).exists());
}

TEST_F(LocalDataSectionTest, ACancelledSaveDialogShowsNothingAndStampsNothing) {
  addTask(QStringLiteral("Write"));
  // A card without an owner is needed, because the moodboard export stops before its dialog when
  // there is none.
  ASSERT_TRUE(repo().boards().addBoardItem(QPointF(0, 0), std::nullopt, BoardItemKind::note,
                                           QStringLiteral("idea")));
  LocalDataSection& section = open();
  // An empty path is the picker's way of saying that the dialog was cancelled.
  picker_->saveAnswer.clear();
  const QList<std::pair<int, Work>> exports{
      {0, Work::json}, {1, Work::markdown}, {2, Work::calendar}, {3, Work::pdf}, {4, Work::board}};
  for (const auto& [index, work] : exports) {
    run(*section.exportButtons()[index], work);
    EXPECT_EQ(snack(), QString()) << index;
  }
  run(*section.archiveButtons()[0], Work::archive);
  EXPECT_EQ(snack(), QString());
  // Five exports and the archive make six requests, which proves that the silence came from
  // cancelled dialogs and not from work that never started.
  EXPECT_EQ(picker_->saveRequests.size(), 6u);
  EXPECT_EQ(lastExportedAt(), std::nullopt);
}

TEST_F(LocalDataSectionTest, TheCalendarExportWritesEveryTaskAndStampsTheExport) {
  for (const char* title : {"One", "Two", "Three"}) addTask(QString::fromLatin1(title));
  LocalDataSection& section = open();
  picker_->saveAnswer = path(QStringLiteral("plan.ics"));
  run(*section.exportButtons()[2], Work::calendar);
  QFile written(picker_->saveAnswer);
  ASSERT_TRUE(written.open(QIODevice::ReadOnly));
  // Each task becomes one event, so three tasks give three opening lines.
  EXPECT_EQ(QString::fromUtf8(written.readAll()).count(QStringLiteral("BEGIN:VEVENT")), 3);
  EXPECT_EQ(snack(), QString());
  // The stamp comes from the fixture's clock, so it can be compared exactly.
  EXPECT_EQ(lastExportedAt(), clock().now());
}

TEST_F(LocalDataSectionTest, PdfMessageNamesSixUndrawableCharactersAndCountsTheRest) {
  const QStringList eight{"a", "b", "c", "d", "e", "f", "g", "h"};
  const QString tail = QStringLiteral(
      ", so those titles are blank in the file. Export as Markdown or JSON to keep them.");
  struct Case {
    QStringList undrawable;
    QString expected;
  };
  // The cases stand on both sides of the limit: none gives the plain message, six are all named
  // with nothing after them, and eight give six names and "and 2 more".
  const std::vector<Case> cases{
      {{}, "Saved to /p.pdf"},
      {eight.mid(0, 6), "Saved to /p.pdf — but the PDF font has no glyph for a b c d e f" + tail},
      {eight, "Saved to /p.pdf — but the PDF font has no glyph for a b c d e f and 2 more" + tail},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(savedPdfMessage(QStringLiteral("/p.pdf"), c.undrawable), c.expected);
  }

  // Unassigned code points: no font has a glyph for them.
  addTask(QStringLiteral("\u0378\u0379\u0380\u0381\u0382\u0383\u038B\u038D"));
  LocalDataSection& section = open();
  picker_->saveAnswer = path(QStringLiteral("plan.pdf"));
  run(*section.exportButtons()[3], Work::pdf);
  EXPECT_TRUE(QFile::exists(picker_->saveAnswer));
  // The message names the characters in the order of the title, parted by spaces. The eight of
  // this title are again shown as six and a count.
  EXPECT_EQ(snack(), "Saved to " + picker_->saveAnswer +
                         QStringLiteral(" — but the PDF font has no glyph for "
                                        "\u0378 \u0379 \u0380 \u0381 \u0382 \u0383 and 2 more") +
                         tail);
  // Some of the time has already run down when it is read, so the test asks for more than 4000 and
  // not for an exact value.
  EXPECT_GT(snackMs(), 4000) << "eight seconds for the long message";
  // Missing glyphs do not make the export a failure: the file exists and the stamp is set.
  EXPECT_EQ(lastExportedAt(), clock().now());
}

TEST_F(LocalDataSectionTest, AMoodboardWithoutCardsOfItsOwnIsEmptyAndOpensNoDialog) {
  const TaskBlock owner = addTask(QStringLiteral("Board"));
  auto& boards = repo().boards();
  // Both cards belong to the task's own board, and so does the line between them. The export
  // counts only cards without an owner and therefore finds nothing.
  const auto a = boards.addBoardItem(QPointF(0, 0), owner.id, BoardItemKind::note);
  const auto b = boards.addBoardItem(QPointF(300, 0), owner.id, BoardItemKind::note);
  ASSERT_TRUE(a && b);
  ASSERT_TRUE(boards.connectBoardItems(a->id, b->id));
  LocalDataSection& section = open();
  picker_->saveAnswer = path(QStringLiteral("board.md"));
  run(*section.exportButtons()[4], Work::board);
  EXPECT_EQ(snack(), "The moodboard is empty");
  // The check for an empty board comes before the save dialog, so nobody is asked for a file name
  // in vain.
  EXPECT_TRUE(picker_->saveRequests.empty());

  // One card without an owner is enough. The section stays open, so it has to look at the boards
  // again on each click.
  ASSERT_TRUE(boards.addBoardItem(QPointF(0, 0), std::nullopt, BoardItemKind::note,
                                  QStringLiteral("idea")));
  run(*section.exportButtons()[4], Work::board);
  EXPECT_EQ(snack(), "Moodboard exported to " + picker_->saveAnswer);
  EXPECT_TRUE(QFile::exists(picker_->saveAnswer));
  EXPECT_EQ(lastExportedAt(), clock().now());
}

TEST_F(LocalDataSectionTest, TheLocalArchiveSaysWhereItWentOrWhyItWasNotSaved) {
  addTask(QStringLiteral("Keep"));
  LocalDataSection& section = open();
  picker_->saveAnswer = path(QStringLiteral("all.zip"));
  run(*section.archiveButtons()[0], Work::archive);
  EXPECT_EQ(snack(), "Backup saved to " + picker_->saveAnswer);
  EXPECT_TRUE(QFile::exists(picker_->saveAnswer));
  EXPECT_EQ(lastExportedAt(), clock().now());

  // Silent failures mended: a refused target is said, never passed over.
  clock().advanceSeconds(60);
  // The target lies inside the support folder, where the app keeps its own data, and the archive
  // refuses to be written there.
  picker_->saveAnswer = QDir(supportFolder()).filePath(QStringLiteral("inside.zip"));
  run(*section.archiveButtons()[0], Work::archive);
  EXPECT_TRUE(snack().startsWith(QStringLiteral("Couldn't save — "))) << snack().toStdString();
  // The message must be longer than its opening words, so a refusal without any reason would fail.
  EXPECT_GT(snack().size(), QStringLiteral("Couldn't save — ").size());
  EXPECT_EQ(lastExportedAt(), clock().now().addSecs(-60));
}

// Silent failures, mended: a file that could not be written is said, and nothing is stamped.
TEST_F(LocalDataSectionTest, AnExportThatCouldNotBeWrittenSaysWhy) {
  addTask(QStringLiteral("Write"));
  ASSERT_TRUE(repo().boards().addBoardItem(QPointF(0, 0), std::nullopt, BoardItemKind::note,
                                           QStringLiteral("idea")));
  LocalDataSection& section = open();
  // The folders in this path do not exist, so the file cannot be created and each kind of export
  // fails while writing.
  picker_->saveAnswer = path(QStringLiteral("missing/folder/file"));
  const QList<std::pair<SettingsButton*, Work>> exports{
      {section.exportButtons()[0], Work::json},     {section.exportButtons()[1], Work::markdown},
      {section.exportButtons()[2], Work::calendar}, {section.exportButtons()[3], Work::pdf},
      {section.exportButtons()[4], Work::board},    {section.archiveButtons()[0], Work::archive}};
  for (const auto& [button, work] : exports) {
    // Empties the snack bar before each round. Otherwise the message of the round before would
    // satisfy the check even if this export said nothing.
    windowSnackBar(container(), &window_).showMessage(QString(), 1);
    run(*button, work);
    EXPECT_TRUE(snack().startsWith(QStringLiteral("Couldn't save — ")))
        << button->text().toStdString() << ": " << snack().toStdString();
    // The reason has to fit on one line, whatever the failing part reported.
    EXPECT_FALSE(snack().contains(QLatin1Char('\n')));
  }
  EXPECT_EQ(lastExportedAt(), std::nullopt);
}

TEST_F(LocalDataSectionTest, ARunningExportIgnoresASecondTap) {
  addTask(QStringLiteral("Once"));
  LocalDataSection& section = open();
  picker_->saveAnswer = path(QStringLiteral("once.zip"));
  // No events are processed between the two clicks, so the second one meets work that is still
  // running. It must not ask for a second file.
  section.archiveButtons()[0]->click();
  section.archiveButtons()[0]->click();
  ASSERT_TRUE(pumpUntil([&] { return !section.running(Work::archive); }, 20000));
  EXPECT_EQ(picker_->saveRequests.size(), 1u);
}

// An open dialog that stays open until the test answers it.
class HeldOpenPicker final : public FilePicker {
 public:
  bool isAvailable() const override { return true; }
  // Both ways of asking for files to open put their callback into the same list, so the test need
  // not know which one a button uses.
  void pickFiles(FileKind, bool, std::function<void(const QStringList&)> done) override {
    held.push_back(std::move(done));
  }
  void openFiles(const OpenDialogRequest&, std::function<void(const QStringList&)> done) override {
    held.push_back(std::move(done));
  }
  // Saving and choosing a folder are answered at once with an empty path, as if cancelled. Only
  // dialogs for opening files are held.
  void saveFile(const SaveDialogRequest&, std::function<void(const QString&)> done) override {
    done(QString());
  }
  void pickFolder(std::function<void(const QString&)> done) override { done(QString()); }

  std::vector<std::function<void(const QStringList&)>> held;
};

TEST_F(LocalDataSectionTest, AnImportStillAskingForItsFileIgnoresASecondTap) {
  auto held = std::make_shared<HeldOpenPicker>();
  auto registry = std::make_shared<PlatformRegistry>();
  registry->registerPlugin(QString::fromLatin1(FilePicker::kChannel), held);
  container().overrideWith(platformRegistryProvider,
                           std::shared_ptr<const PlatformRegistry>(registry));
  LocalDataSection& section = open();
  // In the same order as the import buttons, because one index is used for both lists.
  const std::vector<Work> works{Work::notes, Work::calendarImport, Work::jsonImport,
                                Work::challenge};
  for (size_t i = 0; i < works.size(); ++i) {
    SettingsButton& button = *section.importButtons()[qsizetype(i)];
    button.click();
    button.click();
    // Two clicks but one held callback: the work counts as running from the first click, before
    // any file is known.
    ASSERT_EQ(held->held.size(), 1u) << button.text().toStdString();
    EXPECT_TRUE(section.running(works[i]));
    // The callback is moved out and the list emptied before it is called, so a dialog opened by
    // the answer could not disturb the one being run, and the next button starts with an empty
    // list.
    auto answer = std::move(held->held.front());
    held->held.clear();
    // An empty list means that the dialog was cancelled, which must also end the work.
    answer({});
    // Drops the callback together with whatever it kept alive, so the check below does not depend
    // on the test still holding it.
    answer = nullptr;
    drainEvents();
    EXPECT_FALSE(section.running(works[i])) << button.text().toStdString();
  }
}

TEST_F(LocalDataSectionTest, TheRestoreDialogQuotesOnlyTheFileName) {
  // Both kinds of separator are cut, whatever platform the test runs on, and a bare name passes
  // unchanged.
  const std::vector<std::pair<QString, QString>> paths{
      {QStringLiteral("/home/a/backup.zip"), QStringLiteral("backup.zip")},
      {QStringLiteral("C:\\Users\\a\\backup.zip"), QStringLiteral("backup.zip")},
      {QStringLiteral("plain.zip"), QStringLiteral("plain.zip")}};
  for (const auto& [full, name] : paths) EXPECT_EQ(backupFileNameOf(full), name);

  LocalDataSection& section = open();
  // The test creates no file for this path: the question is asked, and the name quoted, before the
  // file has to be readable.
  picker_->openAnswer = {QStringLiteral("C:\\Users\\a\\backup.zip")};
  section.archiveButtons()[1]->click();
  drainEvents();
  ConfirmDialog* dialog = confirmDialog();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->titleLabel()->text(), "Restore from backup?");
  EXPECT_EQ(dialog->bodyLabel()->text(),
            "This replaces everything currently in Nolvex — tasks, boards, attachments, settings "
            "— with what's in \"backup.zip\". Nolvex will close so it can finish; open it again "
            "afterward. This cannot be undone.");
  EXPECT_EQ(dialog->cancelButton()->text(), "Cancel");
  EXPECT_EQ(dialog->confirmButton()->text(), "Restore and close Nolvex");
  // Cancelling ends the work as well, so the button can be used again, and no exit is asked for.
  answerConfirm(false);
  EXPECT_FALSE(section.running(Work::restore));
  EXPECT_TRUE(exitCodes_.empty());
}

// Restore while the app runs, mended: a file that is no backup is refused while everything still
// runs; a good one stops the background work and closes the database before the files move.
TEST_F(LocalDataSectionTest, RestoreRefusesANonArchiveAndEndsTheRunAfterAGoodOne) {
  addTask(QStringLiteral("Three"));
  LocalDataSection& section = open();
  const QString fake = path(QStringLiteral("notes.zip"));
  QFile text(fake);
  ASSERT_TRUE(text.open(QIODevice::WriteOnly));
  // Only the name looks like an archive. The file has to be refused for its contents.
  text.write("just some text\n");
  text.close();
  picker_->openAnswer = {fake};
  section.archiveButtons()[1]->click();
  drainEvents();
  answerConfirm(true);
  ASSERT_TRUE(pumpUntil([&] { return !section.running(Work::restore); }, 20000));
  EXPECT_EQ(snack(), "That file isn't a Nolvex backup — nothing was changed.");
  // The refusal comes before anything is stopped: the database is still open, the background work
  // goes on and no exit is asked for.
  EXPECT_FALSE(container().read(databaseProvider)->isClosed());
  EXPECT_FALSE(container().read(backgroundWorkProvider).halted());
  EXPECT_TRUE(exitCodes_.empty());

  picker_->saveAnswer = path(QStringLiteral("good.zip"));
  run(*section.archiveButtons()[0], Work::archive);
  // Added after the archive was written, so the database no longer matches it when the restore
  // begins.
  addTask(QStringLiteral("Fourth"));
  picker_->openAnswer = {picker_->saveAnswer};
  section.archiveButtons()[1]->click();
  drainEvents();
  answerConfirm(true);
  // A good restore finishes by asking for the end of the process. The recorder returns instead, so
  // the test waits for the code and can look around afterwards.
  ASSERT_TRUE(pumpUntil([&] { return !exitCodes_.empty(); }, 20000));
  EXPECT_EQ(exitCodes_, std::vector<int>{0});
  EXPECT_TRUE(closedAtExit_);
  // A call after the database closed fails cleanly.
  EXPECT_FALSE(repo().tasks().getAllBlocks());
}

// A restore whose files cannot be moved once the database is closed puts everything back, says
// so, and ends the run with 1 so that the next start opens the files as they were.
TEST_F(LocalDataSectionTest, ARestoreThatCannotFinishSaysSoAndEndsTheRunWithOne) {
  addTask(QStringLiteral("Kept"));
  LocalDataSection& section = open();
  picker_->saveAnswer = path(QStringLiteral("good.zip"));
  run(*section.archiveButtons()[0], Work::archive);
  // Once the work has stopped, the staged files vanish, so nothing can be moved into place.
  const QFileInfo support(supportFolder());
  // The halt comes after the archive was accepted and unpacked but before the files are moved,
  // which makes it the point at which to break the restore. The lambda refers to support, which
  // must live until the signal has been sent.
  QObject::connect(&container().read(backgroundWorkProvider), &BackgroundWork::haltRequested,
                   [&support] {
                     const QDir parent(support.absolutePath());
                     // The staged files stand beside the support folder in a folder named after
                     // it, with a leading dot. For a support folder called data the prefix is
                     // ".data-restore-". The dot is why the listing asks for hidden folders.
                     const QString prefix = u'.' + support.fileName() + QStringLiteral("-restore-");
                     for (const QString& name : parent.entryList(QDir::Dirs | QDir::Hidden)) {
                       if (name.startsWith(prefix)) QDir(parent.filePath(name)).removeRecursively();
                     }
                   });
  picker_->openAnswer = {picker_->saveAnswer};
  // The archive run has left its own message. It is emptied so that the wait below ends only on
  // the message of the restore.
  windowSnackBar(container(), &window_).showMessage(QString(), 1);
  section.archiveButtons()[1]->click();
  drainEvents();
  answerConfirm(true);
  ASSERT_TRUE(pumpUntil([&] { return !snack().isEmpty(); }, 20000));
  EXPECT_EQ(snack(), QString::fromUtf8(kRestoreUnfinishedMessage));
  EXPECT_TRUE(exitCodes_.empty()) << "the sentence stays a moment first";
  // The message appears first and the exit follows after a pause, so the two need separate waits.
  ASSERT_TRUE(pumpUntil([&] { return !exitCodes_.empty(); }, 10000));
  EXPECT_EQ(exitCodes_, std::vector<int>{1});
  EXPECT_TRUE(closedAtExit_);
  // The database file is in its place again, so the next start finds the data from before the
  // restore.
  EXPECT_TRUE(
      QFile::exists(QDir(supportFolder()).filePath(QString::fromLatin1(AppDatabase::kFileName))));
}

TEST_F(LocalDataSectionTest, BackUpFirstWithACancelledSaveDeletesNothing) {
  const TaskBlock kept = addTask(QStringLiteral("Kept"));
  // The panel is marked as open so that the test can see that it is not closed when nothing was
  // deleted.
  container().set(settingsOpenProvider, true);
  LocalDataSection& section = open();
  picker_->saveAnswer.clear();
  section.archiveButtons()[2]->click();
  drainEvents();
  auto* dialog = window_.findChild<ResetDataDialog*>();
  ASSERT_NE(dialog, nullptr);
  // This button leads to a save dialog, which the empty answer cancels. The reset must stop there:
  // the one task stays, no message appears and no export is stamped.
  dialog->backupFirstButton()->click();
  ASSERT_TRUE(pumpUntil([&] { return !section.running(Work::reset); }, 20000));
  EXPECT_EQ(repo().tasks().getAllBlocks().valueOr({}).size(), 1u);
  EXPECT_TRUE(container().read(settingsOpenProvider));
  EXPECT_EQ(snack(), QString());
  EXPECT_EQ(lastExportedAt(), std::nullopt);
}

TEST_F(LocalDataSectionTest, DeleteEverythingEmptiesTheTablesAndClosesThePanel) {
  addTask(QStringLiteral("Gone"));
  container().set(settingsOpenProvider, true);
  // The handle is held until the end of the test, which keeps the provider subscribed. The
  // callback is empty because the value is polled instead.
  auto watch = container().subscribe(hasAnyBlocksProvider, [](const auto&) {});
  // Waiting for true first makes the false at the end a real change and not the value from before
  // the task was seen.
  ASSERT_TRUE(pumpUntil([&] {
    // The pointer is null while the provider has no value yet, which both waits treat as not there
    // yet.
    const bool* any = container().read(hasAnyBlocksProvider).valueOrNull();
    return any && *any;
  }));
  LocalDataSection& section = open();
  section.archiveButtons()[2]->click();
  drainEvents();
  auto* dialog = window_.findChild<ResetDataDialog*>();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->cancelButton()->text(), "Cancel");
  EXPECT_EQ(dialog->backupFirstButton()->text(), "Back up first");
  EXPECT_EQ(dialog->deleteButton()->text(), "Delete everything");
  dialog->deleteButton()->click();
  drainEvents();
  const auto left = repo().tasks().getAllBlocks();
  // The result is checked before it is used: with a fallback to an empty list, a failed read would
  // look like an emptied table.
  ASSERT_TRUE(left);
  EXPECT_TRUE(left->empty());
  EXPECT_FALSE(container().read(settingsOpenProvider));
  // The provider follows the database with a delay, so this last check has to wait although the
  // table is already empty.
  ASSERT_TRUE(pumpUntil([&] {
    const bool* any = container().read(hasAnyBlocksProvider).valueOrNull();
    return any && !*any;
  }));
}

}  // namespace
}  // namespace nolvex
