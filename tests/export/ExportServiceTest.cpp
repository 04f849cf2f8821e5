/*
 * Runs exports from the save dialog to the file on disk, with a fake picker in place of the
 * dialog. A test sets the picker's answer to choose a path, or leaves it unset to cancel, then
 * starts the export and waits for its future while events run. Afterwards it checks what the
 * picker was asked and what the file holds. The outcome is a path when saved, an empty optional
 * when the user cancelled or stopped, and a failure when the write went wrong.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include "ExportTaskRows.h"
#include "models/export/ExportService.h"
#include "models/export/JsonExport.h"
#include "support/FakeFilePicker.h"
#include "support/ScopedTimeZone.h"

namespace nolvex {
namespace {

using testing::exportTask;
using testing::localAt;

// Keeps this thread's events running while it waits, so work that needs the thread can go on.
// After 20 seconds it gives up with a failure, because calling result() on an unfinished future
// would block the test run.
SavedExport waitFor(QFuture<SavedExport> future) {
  QElapsedTimer waited;
  waited.start();
  while (!future.isFinished() && waited.elapsed() < 20'000) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  }
  EXPECT_TRUE(future.isFinished());
  return future.isFinished() ? future.result() : SavedExport::failure("still running");
}

QByteArray fileContent(const QString& path) {
  QFile file(path);
  // The marker for a file that cannot be opened keeps it apart from an empty file.
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

class ExportServiceTest : public ::testing::Test {
 protected:
  // Takes the time as it stands at the call, so a test that changes it must do so first. The
  // picker is shared, so its answer can still be set later and its requests read afterwards.
  ExportContext context() const { return ExportContext{picker, now, ClockCycle::twentyFourHour}; }
  QString pathIn(const QString& name) const { return QDir(folder.path()).filePath(name); }

  QTemporaryDir folder;
  std::shared_ptr<testing::FakeFilePicker> picker = std::make_shared<testing::FakeFilePicker>();
  QDateTime now = localAt(3, 3, 14, 0);
};

TEST_F(ExportServiceTest, JustAfterLocalMidnightTheNameCarriesTheLocalDate) {
  // Must come before localAt, so that the moment is built in Berlin time.
  testing::ScopedTimeZone berlin("Europe/Berlin");
  now = localAt(3, 3, 0, 0, 30);
  // Makes sure the case tells the two dates apart: 00:00:30 in Berlin is 23:00:30 UTC on the day
  // before, so a name built from UTC would carry 2 March.
  ASSERT_EQ(now.toUTC().date(), QDate(2025, 3, 2));
  const std::vector<TaskBlock> rows = {exportTask("a", "A", localAt(3, 3, 9, 0))};
  // The picker has no answer set, so the export ends as cancelled. The request is recorded all the
  // same, and that is what this test needs.
  EXPECT_EQ(*waitFor(ExportService::exportToFile(context(), rows, ExportFormat::ics)),
            std::nullopt);
  ASSERT_EQ(picker->saveRequests.size(), 1u);
  const SaveDialogRequest& asked = picker->saveRequests[0];
  EXPECT_EQ(asked.suggestedName, "nolvex-export-2025-03-03.ics");
  EXPECT_EQ(asked.extension, "ics");
  EXPECT_EQ(asked.title, "Export Nolvex timeline");
}

TEST_F(ExportServiceTest, EachFormatSuggestsItsExtensionAndWritesItsText) {
  const std::vector<TaskBlock> rows = {exportTask("a", "Ünïcode", localAt(3, 3, 9, 0))};
  const std::pair<ExportFormat, QString> cases[] = {{ExportFormat::json, "json"},
                                                    {ExportFormat::csv, "csv"},
                                                    {ExportFormat::markdown, "md"},
                                                    {ExportFormat::ics, "ics"}};
  for (const auto& [format, extension] : cases) {
    picker->saveAnswer = pathIn("timeline." + extension);
    const SavedExport saved = waitFor(ExportService::exportToFile(context(), rows, format));
    ASSERT_TRUE(saved) << saved.error().toStdString();
    EXPECT_EQ(*saved, picker->saveAnswer);
    EXPECT_EQ(picker->saveRequests.back().suggestedName, "nolvex-export-2025-03-03." + extension);
    EXPECT_EQ(picker->saveRequests.back().extension, extension);
    // The expected text comes from the same builder with the same arguments, so this checks that
    // rows, time and clock style are passed on and encoded as UTF-8, not the format itself.
    EXPECT_EQ(fileContent(*saved.value()),
              ExportFormatX::build(format, rows, now, ClockCycle::twentyFourHour).toUtf8());
  }
  EXPECT_EQ(fileContent(pathIn("timeline.json")), buildJson(rows).toUtf8());
}

TEST_F(ExportServiceTest, CancellingWritesNothing) {
  const SavedExport saved = waitFor(ExportService::writeText(context(), "text", "Save", "md", "x"));
  ASSERT_TRUE(saved);
  // Cancelling counts as success without a path, so a caller must check the optional before using
  // it.
  EXPECT_EQ(*saved, std::nullopt);
  EXPECT_TRUE(QDir(folder.path()).isEmpty());
}

// The save dialogs here never write the content themselves: a file that was already there when
// the dialog answered (its overwrite confirmed) gets the new content, never keeps the old.
TEST_F(ExportServiceTest, AnExistingFileAtTheChosenPathIsReplacedWhole) {
  // The longer old content would leave a tail behind if the file were overwritten without being
  // cut. The empty file shows that one already there with no content is filled too.
  for (const QByteArray& before : {QByteArray("old content that is longer"), QByteArray()}) {
    picker->saveAnswer = pathIn("existing.md");
    QFile file(picker->saveAnswer);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(before);
    // Closed before the export, so that no buffered old bytes reach the file after the new ones.
    file.close();
    const SavedExport saved =
        waitFor(ExportService::writeText(context(), "new ✓", "Export moodboard", "md", "n"));
    ASSERT_TRUE(saved) << saved.error().toStdString();
    EXPECT_EQ(fileContent(picker->saveAnswer), QString("new ✓").toUtf8());
  }
}

TEST_F(ExportServiceTest, BytesAreWrittenAsTheyAre) {
  picker->saveAnswer = pathIn("card.png");
  // The length is given because the data holds a zero byte, where a plain C string would end after
  // 8 of the 10 bytes. The line ends and non-text bytes would also show up any conversion on the
  // way.
  const QByteArray bytes("\x89PNG\r\n\x1a\n\0\xff", 10);
  const SavedExport saved =
      waitFor(ExportService::writeBytes(context(), bytes, "Save recap image", "png", "nolvex-recap"));
  ASSERT_TRUE(saved);
  EXPECT_EQ(fileContent(picker->saveAnswer), bytes);
  EXPECT_EQ(picker->saveRequests.back().suggestedName, "nolvex-recap-2025-03-03.png");
  EXPECT_EQ(picker->saveRequests.back().extension, "png");
  EXPECT_EQ(picker->saveRequests.back().title, "Save recap image");
}

// A task title used as the prefix could hold a slash and point the name into a folder.
TEST_F(ExportServiceTest, SlashesInThePrefixBecomeHyphens) {
  // The outcome is ignored: no path is chosen, and only the suggested name matters. Both kinds of
  // slash are replaced.
  waitFor(ExportService::exportToFile(context(), {}, ExportFormat::json, "a/b\\c"));
  EXPECT_EQ(picker->saveRequests.back().suggestedName, "a-b-c-2025-03-03.json");
}

TEST_F(ExportServiceTest, AFailedWriteIsAFailureAndLeavesTheOldFile) {
  // The missing folder is not created for the user. The write fails, and the error has to name the
  // file.
  picker->saveAnswer = pathIn("no-such-folder/out.csv");
  const SavedExport missingFolder =
      waitFor(ExportService::writeText(context(), "x", "Export", "csv", "p"));
  ASSERT_FALSE(missingFolder);
  EXPECT_TRUE(missingFolder.error().contains("out.csv")) << missingFolder.error().toStdString();

  // A folder where the file should go cannot be replaced.
  ASSERT_TRUE(QDir(folder.path()).mkdir("taken.csv"));
  picker->saveAnswer = pathIn("taken.csv");
  // The failure must also leave the folder in place, which the next check confirms.
  EXPECT_FALSE(waitFor(ExportService::writeText(context(), "x", "Export", "csv", "p")));
  EXPECT_TRUE(QFileInfo(picker->saveAnswer).isDir());
}

// A user may stop an export while its file is being made: nothing is written, and the outcome
// is that of a cancelled dialog, after the follower heard that the making began.
TEST_F(ExportServiceTest, AnExportStoppedWhileItsFileIsMadeWritesNothing) {
  std::vector<TaskBlock> rows;
  for (int i = 0; i < 2000; ++i) rows.push_back(exportTask("a", "A", localAt(3, 3, 9, 0)));
  picker->saveAnswer = pathIn("stopped.json");
  ExportContext stopped = context();
  int started = 0;
  // Counts through a reference to a local, which is sound because the wait below ends before the
  // local does.
  stopped.follow.started = [&started] { ++started; };
  // Answers "stop" from the first time it is asked, so the result does not depend on how fast the
  // file is made.
  stopped.follow.watch = std::make_shared<const WorkWatch>([] { return true; }, nullptr);
  // A path was chosen, so the empty optional here can only come from the stop, not from the
  // dialog.
  EXPECT_EQ(*waitFor(ExportService::exportToFile(stopped, rows, ExportFormat::json)), std::nullopt);
  EXPECT_EQ(started, 1);
  EXPECT_FALSE(QFile::exists(picker->saveAnswer));
}

TEST_F(ExportServiceTest, WithoutAFilePickerNothingIsWritten) {
  ExportContext none = context();
  // A picker that is unavailable gives the same outcome as a cancelled dialog, not a failure.
  none.picker = std::make_shared<FilePicker::Unavailable>();
  EXPECT_EQ(*waitFor(ExportService::writeText(none, "x", "Export", "csv", "p")), std::nullopt);
}

}  // namespace
}  // namespace nolvex
