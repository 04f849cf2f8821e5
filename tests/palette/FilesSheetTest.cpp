/*
 * Checks the sheet that lists the files attached to tasks: its labels, filters, lane chips,
 * removal, the tray of unscheduled tasks and the ways out to the viewer or the timeline. A test
 * stores tasks through the repository first, then opens the sheet, acts on it and reads back rows,
 * selection, viewport or footer. The list is read asynchronously, so whatever starts a new read
 * has to be followed by a wait until reading ends before rows are compared. Lane allowance and
 * icon choice are tested on plain values without opening the sheet.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <chrono>
#include <QMouseEvent>

#include "PaletteFixture.h"
#include "data/AppDatabase.h"
#include "data/DatabaseProvider.h"
#include "models/task/StoredFile.h"
#include "models/task/StoredFileFilter.h"
#include "models/timeline/Instant.h"
#include "state/repository/TaskFieldStore.h"
#include "state/repository/TaskLaneStore.h"
#include "state/repository/TaskStore.h"
#include "state/repository/TaskTrashStore.h"
#include "state/shell/Selection.h"
#include "state/timeline/TimelineViewportNotifier.h"
#include "support/EventLoopWait.h"
#include "widgets/common/FileReveal.h"
#include "widgets/palette/FileRow.h"
#include "widgets/palette/FileViewer.h"
#include "widgets/palette/FilesSheet.h"
#include "widgets/palette/PaletteField.h"
#include "widgets/palette/PaletteFooter.h"
#include "widgets/palette/PaletteOpeners.h"
#include "widgets/palette/SheetIconButton.h"
#include "widgets/palette/SheetToggleChip.h"
#include "widgets/palette/UnscheduledSection.h"

namespace nolvex {
namespace {

using testing::drainEvents;

const QDateTime kFilesDay(QDate(2025, 6, 10), QTime(9, 0));
const QString kRemoveTip =
    QString::fromUtf8("Remove from the task \u2014 the file itself is left alone");

class FilesSheetTest : public testing::PaletteFixture {
 protected:
  // A file of that many bytes in the temporary folder.
  QString makeFile(const QString& name, qint64 bytes) {
    // The size comes from resizing, so even a megabyte file needs no content written. The file
    // closes when the local object goes out of scope, before a test opens the sheet.
    const QString path = QDir(root()).filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    EXPECT_TRUE(file.resize(bytes));
    return path;
  }
  TaskBlock withFiles(const QString& title, const QDateTime& start, const QStringList& paths,
                      const QString& lane = QStringLiteral("default")) {
    NewBlockOptions options;
    options.title = title;
    options.trackId = lane;
    // Blocks last one hour. The attachments go in with a second write, so the returned task is the
    // copy from before that write; its id and start are what the tests use.
    const TaskBlock task = repo().tasks().createBlock(start, start.addSecs(3600), options).value();
    EXPECT_TRUE(repo().fields().setAttachments(task.id, paths));
    return task;
  }
  FilesSheet* open() {
    // The first drain lets the sheet appear, the wait covers its asynchronous read, and the last
    // drain handles what the finished read queued. Without the wait a test could compare a list
    // that is still empty.
    showFiles(container(), &window());
    drainEvents();
    FilesSheet* files = sheet<FilesSheet>();
    EXPECT_TRUE(files);
    EXPECT_TRUE(testing::pumpUntil([files] { return !files->isReading(); }));
    drainEvents();
    return files;
  }
  QStringList names(FilesSheet* files) {
    QStringList shown;
    for (FileRow* row : files->rows()) shown.append(row->title());
    return shown;
  }
  // Needs the exact title, case included, and gives null when no row has it. Callers that use the
  // result directly rely on the row being there.
  FileRow* rowNamed(FilesSheet* files, const QString& name) {
    for (FileRow* row : files->rows()) {
      if (row->title() == name) return row;
    }
    return nullptr;
  }
  void clickRow(QWidget* row) {
    const QPointF at(4, 4);
    // Only the release is sent, with no press before it, at a point near the row's top left
    // corner.
    QMouseEvent up(QEvent::MouseButtonRelease, at, row->mapToGlobal(at), Qt::LeftButton,
                   Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(row, &up);
    drainEvents();
  }
  QString soleSelected() {
    // An empty string stands for no single selected task, so tests can compare ids without
    // unpacking an optional.
    return container().read(selectionProvider).state().soleId().value_or(QString());
  }
  Instant viewCentre() {
    const TimelineViewport& view = container().read(timelineViewportProvider).state();
    // Width divided by pixels per second gives the visible seconds; half of that, in milliseconds,
    // is added to the left edge. At 1200 pixels and 0.1 pixels per second the centre lies
    // 6,000,000 ms, or 100 minutes, after the start.
    return view.viewStart + roundedMillis(view.viewportWidth / view.pixelsPerSecond / 2 * 1000);
  }
};

TEST_F(FilesSheetTest, RowsLabelSizesAndAMissingFileCannotBeOpenedOrShown) {
  // The sizes sit on the unit boundaries. 1023 bytes is one short of a kilobyte and stays in
  // bytes; 1048575 is one short of a megabyte, so it is still shown in KB and rounds up to 1024;
  // one more byte switches to MB. The fourth path is attached but never created on disk.
  const QString small = makeFile("small.txt", 1023);
  const QString edge = makeFile("edge.bin", 1048575);
  const QString big = makeFile("big.bin", 1048576);
  const QString gone = QDir(root()).filePath("gone.pdf");
  const TaskBlock task = withFiles("Weekly report", kFilesDay, {small, edge, big, gone});
  FilesSheet* files = open();
  ASSERT_EQ(files->rows().size(), 4);
  const std::vector<std::pair<QString, QString>> sizes = {
      {"small.txt", "1023 B"}, {"edge.bin", "1024 KB"}, {"big.bin", "1.0 MB"},
      {"gone.pdf", "missing"}};
  for (const auto& [name, label] : sizes) {
    FileRow* row = rowNamed(files, name);
    ASSERT_TRUE(row) << name.toStdString();
    EXPECT_EQ(row->subtitle(), "File · " + label + " · Weekly report · Jun 10");
  }
  FileRow* missing = rowNamed(files, "gone.pdf");
  EXPECT_TRUE(missing->isMissing());
  EXPECT_FALSE(missing->button("Show in file manager"));
  EXPECT_TRUE(rowNamed(files, "big.bin")->button("Show in file manager"));
  clickRow(missing);
  EXPECT_FALSE(sheet<FileViewer>());

  // It still leads to its task.
  missing->button("Go to the task")->click();
  drainEvents();
  EXPECT_EQ(soleSelected(), task.id);
  EXPECT_FALSE(overlay());
  // Going to a task centres the view on its start, not its middle. The one second tolerance
  // absorbs rounding between pixels and time.
  EXPECT_LE(std::chrono::abs(viewCentre() - instantFrom(task.start)), std::chrono::seconds(1));
}

TEST_F(FilesSheetTest, ShowingAFileAsksTheFileManagerWithItsPath) {
  QStringList revealed;
  // The override replaces the real file manager call and keeps a reference to the local list, so
  // it must not be called after this test body has ended.
  container().overrideWith(fileRevealerProvider, FileRevealer([&](const QString& path) {
                             revealed.append(path);
                             return true;
                           }));
  const QString notes = makeFile("notes.md", 10);
  withFiles("Notes", kFilesDay, {notes});
  FilesSheet* files = open();
  rowNamed(files, "notes.md")->button("Show in file manager")->click();
  EXPECT_EQ(revealed, QStringList{notes});
}

TEST_F(FilesSheetTest, QueryKindAndLaneNarrowTheList) {
  ASSERT_TRUE(repo().lanes().addTrack("Work"));
  const QString work = repo().lanes().addTrack("Side").value().id;
  withFiles("Weekly report", kFilesDay, {makeFile("numbers.csv", 10)});
  // Start days rise from June 10 to June 12, which makes the expected newest-first order differ
  // from the order of creation. The two files of one task keep their attachment order.
  withFiles("Admin", kFilesDay.addDays(1), {makeFile("Report.PDF", 10), makeFile("a.zip", 10)},
            work);
  withFiles("Pictures", kFilesDay.addDays(2), {makeFile("cat.png", 10)});
  FilesSheet* files = open();
  // Newest task first.
  EXPECT_EQ(names(files), QStringList({"cat.png", "Report.PDF", "a.zip", "numbers.csv"}));
  EXPECT_EQ(files->kindChipLabels(), QStringList({"Everything", "Pictures", "PDFs",
                                                  "Text & code", "Audio", "Video", "Other"}));
  EXPECT_TRUE(files->chip("Everything")->isOn());

  files->field()->edit()->setText(" report ");
  // The query is trimmed and ignores case, and it looks at task titles as well as file names:
  // Report.PDF matches by its name, numbers.csv through "Weekly report", while a.zip under "Admin"
  // matches neither way.
  files->setQuery(" report ");
  EXPECT_EQ(names(files), QStringList({"Report.PDF", "numbers.csv"}));
  files->setQuery({});

  files->chip("Other")->click();
  EXPECT_TRUE(files->chip("Other")->isOn());
  EXPECT_FALSE(files->chip("Everything")->isOn());
  EXPECT_EQ(names(files), QStringList({"a.zip"}));
  // A second click on the active kind does not switch it off. Kinds act like radio buttons, and
  // Everything is the way back.
  files->chip("Other")->click();
  EXPECT_TRUE(files->chip("Other")->isOn());
  files->chip("Everything")->click();

  ASSERT_TRUE(files->laneChipLabels().contains("All lanes"));
  ASSERT_TRUE(files->laneChipLabels().contains("Side"));
  // The kind is back on Everything by now, so both files of the Side lane must show. With Other
  // still on, only a.zip would remain.
  files->chip("Side")->click();
  drainEvents();
  EXPECT_EQ(names(files), QStringList({"Report.PDF", "a.zip"}));
  EXPECT_TRUE(files->chip("Side")->isOn());
  EXPECT_FALSE(files->chip("All lanes")->isOn());
}

TEST_F(FilesSheetTest, LaneChipsNeedTwoLanesOutsideSharedSpaces) {
  withFiles("Alone", kFilesDay, {makeFile("one.txt", 4)});
  FilesSheet* files = open();
  // One lane of the user's own: no lane chips.
  EXPECT_TRUE(files->laneChipLabels().isEmpty());
  overlay()->dismiss();
  drainEvents();

  // A shared lane brings the total to two, yet it does not count towards the two that lane chips
  // need. The sheet is dismissed and opened anew, so the second check runs on a fresh one.
  ASSERT_TRUE(repo().lanes().ensureClanLane("space-1"));
  drainEvents();
  files = open();
  EXPECT_TRUE(files->laneChipLabels().isEmpty());
  EXPECT_EQ(names(files), QStringList({"one.txt"}));
}

TEST(StoredFileFilter, OnlyLanesOutsideSharedSpacesAreAllowed) {
  const auto lane = [](const QString& id, std::optional<QString> space) {
    Track track;
    track.id = id;
    track.cospaceId = std::move(space);
    return track;
  };
  const Tracks none;
  // No lanes, whether a null pointer or an empty list, gives no set at all. That is different from
  // an empty set, which lets nothing through.
  EXPECT_FALSE(allowedLanesOf(nullptr));
  EXPECT_FALSE(allowedLanesOf(&none));
  // A space id made of blanks counts as no space, so that lane is allowed beside the one without
  // an id.
  const Tracks mixed = {lane("mine", std::nullopt), lane("blank", QStringLiteral(" ")),
                        lane("theirs", QStringLiteral("space-1"))};
  EXPECT_EQ(allowedLanesOf(&mixed), (QSet<QString>{"mine", "blank"}));

  // Every lane shared: nothing is allowed, so no file passes.
  const Tracks shared = {lane("theirs", QStringLiteral("space-1"))};
  StoredFileFilter filter;
  filter.allowedLanes = allowedLanesOf(&shared);
  StoredFile file;
  file.path = QStringLiteral("/tmp/a.txt");
  file.trackId = QStringLiteral("theirs");
  EXPECT_TRUE(filter.allowedLanes && filter.allowedLanes->isEmpty());
  EXPECT_FALSE(filter.matches(file));
}

TEST_F(FilesSheetTest, AVoiceNoteGetsTheMicrophoneWhateverItsName) {
  StoredFile voice;
  voice.path = QStringLiteral("/tmp/voice.png");
  voice.kind = StoredFileKind::voiceNote;
  // The kind is decided before the extension: the same .png path gets the microphone as a voice
  // note and the image icon as an attachment.
  EXPECT_EQ(storedFileIcon(voice), "mic");
  voice.kind = StoredFileKind::attachment;
  EXPECT_EQ(storedFileIcon(voice), "image");
}

TEST_F(FilesSheetTest, NoFilesSaysHowToGetSome) {
  FilesSheet* files = open();
  EXPECT_EQ(files->message(),
            "No files yet.\n\nAnything you attach to a task, and every voice note, shows up here.");
  EXPECT_EQ(files->footer()->text(),
            "Click a file to look at it · the folder icon shows it on disk");
}

TEST_F(FilesSheetTest, GoToATaskInTheTrashSelectsNothingAndStaysOpen) {
  const TaskBlock task = withFiles("Binned", kFilesDay, {makeFile("binned.txt", 4)});
  FilesSheet* files = open();
  // The file is copied out of its row before the task is deleted, because the row may not survive
  // a reload of the list.
  const StoredFile file = rowNamed(files, "binned.txt")->file();
  ASSERT_TRUE(repo().trash().deleteBlock(task.id));
  drainEvents();
  files->goToTask(file);
  drainEvents();
  EXPECT_TRUE(soleSelected().isEmpty());
  EXPECT_EQ(sheet<FilesSheet>(), files);
}

TEST_F(FilesSheetTest, RemovingAFileReloadsTheListAndLeavesItOnDisk) {
  const QString kept = makeFile("kept.txt", 4);
  withFiles("Holder", kFilesDay, {kept, makeFile("other.txt", 4)});
  FilesSheet* files = open();
  rowNamed(files, "kept.txt")->button(kRemoveTip)->click();
  // Removal starts another read, so the rows are only compared once that has ended.
  ASSERT_TRUE(testing::pumpUntil([files] { return !files->isReading(); }));
  drainEvents();
  EXPECT_EQ(names(files), QStringList({"other.txt"}));
  EXPECT_TRUE(QFile::exists(kept));
  EXPECT_FALSE(files->footer()->showsProblem());
}

TEST_F(FilesSheetTest, AFailedRemovalSaysSoAndReadsTheListAgain) {
  const TaskBlock task = withFiles("Holder", kFilesDay, {makeFile("page.txt", 4)});
  FilesSheet* files = open();
  // Tasks can still be read but no longer written.
  ASSERT_TRUE(container().read(databaseProvider)->execute(
      "CREATE TRIGGER refuse_task_writes BEFORE UPDATE ON task_blocks "
      "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
  // The trigger aborts updates only, so the reload still works. The error and the new read are
  // both checked right after the call, before events are processed.
  files->remove(rowNamed(files, "page.txt")->file());
  EXPECT_TRUE(files->footer()->showsProblem());
  EXPECT_EQ(files->footer()->text(), "Could not remove that file from its task.");
  EXPECT_TRUE(files->isReading());
  ASSERT_TRUE(testing::pumpUntil([files] { return !files->isReading(); }));
  drainEvents();
  EXPECT_EQ(names(files), QStringList({"page.txt"}));
  // The message has to outlive the reload; otherwise the user would see the file still listed with
  // no explanation.
  EXPECT_TRUE(files->footer()->showsProblem());
  static_cast<void>(task);
}

TEST_F(FilesSheetTest, TheTrayPutsATaskOnTheTimelineAndOpensIt) {
  clock().set(QDateTime(QDate(2025, 6, 10), QTime(10, 10)));
  const TaskBlock tray = repo().tasks().createUnscheduled("Tray task").value();
  // A task whose title is only spaces still counts, which is why the header says 2.
  repo().tasks().createUnscheduled("   ");
  drainEvents();
  FilesSheet* files = open();
  UnscheduledSection* section = files->unscheduled();
  ASSERT_TRUE(section->isVisibleTo(files));
  EXPECT_EQ(section->headerText(), "UNSCHEDULED · 2");
  section->schedule(tray.id);
  drainEvents();
  // Read again from the store, since the earlier copy predates the scheduling. With the clock at
  // 10:10 the block starts at 10:30.
  const TaskBlock placed = *repo().tasks().getBlock(tray.id).value();
  EXPECT_EQ(placed.start.toLocalTime().time(), QTime(10, 30));
  EXPECT_EQ(soleSelected(), tray.id);
  EXPECT_FALSE(overlay());
  // Scheduling centres on the middle of the block, unlike going to a task from a file row, which
  // centres on its start.
  const Instant middle =
      instantFrom(placed.start) + (instantFrom(placed.end) - instantFrom(placed.start)) / 2;
  EXPECT_LE(std::chrono::abs(viewCentre() - middle), std::chrono::seconds(1));
}

TEST_F(FilesSheetTest, ATrayRowOpensItsTaskAndAnEmptyTrayTakesNoSpace) {
  FilesSheet* files = open();
  // Visibility is asked relative to the sheet, so the answer does not depend on whether the window
  // itself is on screen.
  EXPECT_FALSE(files->unscheduled()->isVisibleTo(files));
  overlay()->dismiss();
  drainEvents();
  const TaskBlock tray = repo().tasks().createUnscheduled("Idea").value();
  drainEvents();
  files = open();
  QWidget* row = files->unscheduled()->findChild<QWidget*>("UnscheduledRow");
  ASSERT_TRUE(row);
  clickRow(row);
  EXPECT_EQ(soleSelected(), tray.id);
  EXPECT_FALSE(overlay());
}

TEST_F(FilesSheetTest, AFileOpensInTheViewerAndGoToTheTaskCloses) {
  const QString text = QDir(root()).filePath("draft-notes.txt");
  QFile file(text);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("first line\nsecond line\n");
  file.close();
  const TaskBlock task = withFiles("Draft", kFilesDay, {text, makeFile("other.zip", 4)});
  FilesSheet* files = open();
  files->field()->edit()->setFocus();
  // Characters arrive as key events, so this also covers the path from the field to the query. The
  // text goes as far as "draft-n" because plain "draft" would match the task title too and keep
  // other.zip in the list.
  for (const QChar ch : QStringLiteral("draft-n")) {
    QKeyEvent key(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
    QApplication::sendEvent(files->field()->edit(), &key);
  }
  ASSERT_EQ(names(files), QStringList({"draft-notes.txt"}));
  clickRow(files->rows().first());
  FileViewer* viewer = nullptr;
  for (auto* open : window().findChildren<FileViewer*>()) viewer = open;
  ASSERT_TRUE(viewer);
  EXPECT_EQ(viewer->path(), text);
  // Only the layer holding the viewer is dismissed. The files sheet below must stay open, as its
  // row button is used next.
  for (auto* layer : window().findChildren<PaletteOverlay*>()) {
    if (layer->findChild<FileViewer*>()) layer->dismiss();
  }
  drainEvents();
  files->rows().first()->button("Go to the task")->click();
  drainEvents();
  EXPECT_EQ(soleSelected(), task.id);
  EXPECT_FALSE(overlay());
}

}  // namespace
}  // namespace nolvex
