#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <atomic>

#include "ExportTaskRows.h"
#include "models/export/ExportRecords.h"
#include "models/export/JsonExport.h"
#include "models/export/TimelineExport.h"
#include "support/FakeFilePicker.h"

namespace nolvex {
namespace {

// Stored tasks and export stamps held in memory, with reads and stamps that can be made to fail.
class HeldExportRecords final : public ExportRecords {
 public:
  Status readRunsToExport(size_t runRows, const CountTaker& counted,
                          const RunTaker& take) override {
    readOnWindowThread = QThread::currentThread() == QCoreApplication::instance()->thread();
    if (readFails) return Status::failure("disk I/O error");
    counted(static_cast<qint64>(tasks.size()));
    for (size_t first = 0; first < tasks.size(); first += runRows) {
      if (failAfterRuns == 0) return Status::failure("disk I/O error");
      --failAfterRuns;
      const auto from = tasks.begin() + std::ptrdiff_t(first);
      if (!take(Run(from, tasks.begin() + std::ptrdiff_t(std::min(tasks.size(), first + runRows))))) {
        break;
      }
    }
    return Status::success();
  }
  Status recordExport() override {
    ++stamps;
    return stampFails ? Status::failure("database is locked") : Status::success();
  }

  std::vector<TaskBlock> tasks = {
      testing::exportTask("a", "Alpha", testing::localAt(3, 3, 9, 0))};
  bool readFails = false;
  int failAfterRuns = -1;  // the read fails once that many runs were handed on
  bool stampFails = false;
  int stamps = 0;
  std::atomic_bool readOnWindowThread = true;
};

class TimelineExportTest : public ::testing::Test {
 protected:
  SavedExport run(ExportFormat format = ExportFormat::csv, ExportFollow follow = {}) {
    QFuture<SavedExport> future = exportTimeline(
        records, ExportContext{picker, testing::localAt(3, 3, 12, 0), {}, std::move(follow)},
        format);
    QElapsedTimer waited;
    waited.start();
    while (!future.isFinished() && waited.elapsed() < 20'000) {
      QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return future.isFinished() ? future.result() : SavedExport::failure("still running");
  }

  QTemporaryDir folder;
  std::shared_ptr<HeldExportRecords> records = std::make_shared<HeldExportRecords>();
  std::shared_ptr<testing::FakeFilePicker> picker = std::make_shared<testing::FakeFilePicker>();
};

TEST_F(TimelineExportTest, ASavedFileIsStampedOnce) {
  picker->saveAnswer = QDir(folder.path()).filePath("t.csv");
  const SavedExport saved = run();
  ASSERT_TRUE(saved) << saved.error().toStdString();
  // A whole history is read beside the window, never on its thread.
  EXPECT_FALSE(records->readOnWindowThread);
  EXPECT_EQ(*saved, picker->saveAnswer);
  EXPECT_EQ(records->stamps, 1);
  EXPECT_TRUE(QFile::exists(picker->saveAnswer));
}

TEST_F(TimelineExportTest, ACancelOrAFailedWriteLeavesNoStamp) {
  EXPECT_EQ(*run(), std::nullopt);
  picker->saveAnswer = QDir(folder.path()).filePath("missing/t.csv");
  EXPECT_FALSE(run());
  EXPECT_EQ(records->stamps, 0);
}

// The place is asked first and the tasks read after it: a read that fails writes no file,
// says why and leaves no stamp.
TEST_F(TimelineExportTest, AFailedReadWritesNoFile) {
  records->readFails = true;
  picker->saveAnswer = QDir(folder.path()).filePath("t.csv");
  const SavedExport saved = run();
  ASSERT_FALSE(saved);
  EXPECT_TRUE(saved.error().endsWith("disk I/O error")) << saved.error().toStdString();
  EXPECT_EQ(picker->saveRequests.size(), 1u);
  EXPECT_FALSE(QFile::exists(picker->saveAnswer));
  EXPECT_EQ(records->stamps, 0);
}

TEST_F(TimelineExportTest, AFailedStampStillHandsBackTheSavedFile) {
  records->stampFails = true;
  picker->saveAnswer = QDir(folder.path()).filePath("t.csv");
  const SavedExport saved = run();
  ASSERT_TRUE(saved);
  EXPECT_EQ(*saved, picker->saveAnswer);
  EXPECT_EQ(records->stamps, 1);
}

// The JSON file is written while its tasks are read, in runs: the same bytes as the list made
// at once, read beside the window, and stamped once saved.
TEST_F(TimelineExportTest, AJsonFileIsWrittenWhileItsTasksAreRead) {
  for (int i = 1; i < 1203; ++i) {
    records->tasks.push_back(testing::exportTask(QStringLiteral("t%1").arg(i), QStringLiteral("Task %1").arg(i),
                                                 testing::localAt(3, 3, 9, 0).addSecs(i * 60)));
  }
  picker->saveAnswer = QDir(folder.path()).filePath("t.json");
  std::atomic<double> lastShare = 0;
  ExportFollow follow;
  follow.watch = std::make_shared<const WorkWatch>([] { return false; },
                                                   [&](double share) { lastShare = share; });
  const SavedExport saved = run(ExportFormat::json, follow);
  ASSERT_TRUE(saved) << saved.error().toStdString();
  EXPECT_FALSE(records->readOnWindowThread);
  EXPECT_EQ(records->stamps, 1);
  QFile file(picker->saveAnswer);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), buildJsonUtf8(records->tasks));
  EXPECT_EQ(lastShare, 1.0);
}

// A read that fails half-way, or a cancel, leaves the file that was at the path as it was.
TEST_F(TimelineExportTest, AJsonExportStoppedHalfWayLeavesTheFileAtThePathAlone) {
  for (int i = 1; i < 1203; ++i) records->tasks.push_back(records->tasks.front());
  picker->saveAnswer = QDir(folder.path()).filePath("t.json");
  QFile before(picker->saveAnswer);
  ASSERT_TRUE(before.open(QIODevice::WriteOnly));
  before.write("kept");
  before.close();
  const auto fileText = [&] {
    QFile file(picker->saveAnswer);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  };

  records->failAfterRuns = 1;
  const SavedExport failed = run(ExportFormat::json);
  ASSERT_FALSE(failed);
  EXPECT_TRUE(failed.error().contains("disk I/O error")) << failed.error().toStdString();
  EXPECT_EQ(fileText(), "kept");

  records->failAfterRuns = -1;
  ExportFollow follow;
  follow.watch = std::make_shared<const WorkWatch>([] { return true; }, WorkWatch::Progress());
  const SavedExport cancelled = run(ExportFormat::json, follow);
  ASSERT_TRUE(cancelled);
  EXPECT_EQ(*cancelled, std::nullopt);
  EXPECT_EQ(fileText(), "kept");
  EXPECT_EQ(records->stamps, 0);
}

}  // namespace
}  // namespace nolvex
