/*
 * Prints the timeline from rows that have been through the database, to show that a deleted task
 * is gone from the read onwards. Rows are written straight to the database and read back through
 * the repository, and that one result feeds both the glyph check and the PDF.
 */
#include <gtest/gtest.h>

#include "PdfTestSupport.h"
#include "data/DatabaseProvider.h"
#include "models/export/PdfExport.h"
#include "state/repository/TaskRepository.h"
#include "support/AppFixture.h"

namespace nolvex {
namespace {

class StoredTimelinePdfTest : public testing::AppFixture {
 protected:
  // The row comes in by value, so the caller's block stays as it was. ASSERT_TRUE compiles only in
  // a function returning void, so this helper can't hand back a result.
  void store(TaskBlock row) {
    row.rootTaskId = row.id;
    row.colorValue = 0xFF4C8BF5;
    row.createdAt = row.start;
    row.updatedAt = row.start;
    for (QString* list :
         {&row.checklistJson, &row.completedSegmentsJson, &row.historyJson, &row.attachmentsJson,
          &row.tagsJson, &row.propertiesJson, &row.commentsJson}) {
      *list = QStringLiteral("[]");
    }
    ASSERT_TRUE(container().read(databaseProvider)->upsertBlock(row.toCompanion()));
  }
};

TEST_F(StoredTimelinePdfTest, TheTimelineReadsTheStoredTasksAndPrintsThem) {
  const QDateTime nine(QDate(2025, 3, 3), QTime(9, 0));
  store(testing::timelineTask(QStringLiteral("Stored"), nine, nine.addSecs(3600)));
  TaskBlock deleted = testing::timelineTask(QStringLiteral("Binned ♫"), nine, nine.addSecs(600));
  deleted.deleted = true;
  store(deleted);
  store(testing::unscheduledTask(QStringLiteral("Someday")));

  // What the timeline's caller passes: the repository's tasks, deleted ones already left out.
  const Result<std::vector<TaskBlock>> rows =
      container().read(taskRepositoryProvider)->getAllBlocks();
  ASSERT_TRUE(rows) << rows.error().toStdString();
  EXPECT_EQ(rows->size(), 2u);
  EXPECT_TRUE(PdfExport::undrawableInTimeline(*rows).isEmpty());
  const Result<QByteArray> pdf = PdfExport::build(*rows, clock()).result();
  ASSERT_TRUE(pdf) << pdf.error().toStdString();
  const QString text = testing::pdfText(*pdf);
  // Two tasks print but the line counts one: Someday, made by unscheduledTask, is not in the
  // count. The date comes from the fixture's clock, not from the tasks, which lie on March 3.
  EXPECT_TRUE(text.contains(QStringLiteral("1 task - exported Jun 10, 2025")))
      << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("Stored")));
  EXPECT_TRUE(text.contains(QStringLiteral("Someday")));
  EXPECT_FALSE(text.contains(QStringLiteral("Binned")));
}

}  // namespace
}  // namespace nolvex
