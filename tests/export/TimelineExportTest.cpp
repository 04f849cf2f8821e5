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
#include "models/export/TimelineExport.h"
#include "support/FakeFilePicker.h"

namespace nolvex {
namespace {

// Stored tasks and export stamps held in memory, with reads and stamps that can be made to fail.
class HeldExportRecords final : public ExportRecords {
 public:
  Result<std::vector<TaskBlock>> tasksToExport() override {
    readOnWindowThread = QThread::currentThread() == QCoreApplication::instance()->thread();
    if (readFails) return Result<std::vector<TaskBlock>>::failure("disk I/O error");
    return Result<std::vector<TaskBlock>>::success(tasks);
  }
  Status recordExport() override {
    ++stamps;
    return stampFails ? Status::failure("database is locked") : Status::success();
  }

  std::vector<TaskBlock> tasks = {
      testing::exportTask("a", "Alpha", testing::localAt(3, 3, 9, 0))};
  bool readFails = false;
  bool stampFails = false;
  int stamps = 0;
  std::atomic_bool readOnWindowThread = true;
};

class TimelineExportTest : public ::testing::Test {
 protected:
  SavedExport run() {
    QFuture<SavedExport> future = exportTimeline(
        records, ExportContext{picker, testing::localAt(3, 3, 12, 0)}, ExportFormat::csv);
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

TEST_F(TimelineExportTest, AFailedReadAsksForNoFile) {
  records->readFails = true;
  const SavedExport saved = run();
  ASSERT_FALSE(saved);
  EXPECT_EQ(saved.error(), "disk I/O error");
  EXPECT_TRUE(picker->saveRequests.empty());
}

TEST_F(TimelineExportTest, AFailedStampStillHandsBackTheSavedFile) {
  records->stampFails = true;
  picker->saveAnswer = QDir(folder.path()).filePath("t.csv");
  const SavedExport saved = run();
  ASSERT_TRUE(saved);
  EXPECT_EQ(*saved, picker->saveAnswer);
  EXPECT_EQ(records->stamps, 1);
}

}  // namespace
}  // namespace nolvex
