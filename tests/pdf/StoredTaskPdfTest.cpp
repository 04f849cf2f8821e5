/*
 * Checks the PDF of a task that is read back from the stores: which board cards reach it, and what
 * an unknown task id gives. Each test creates a block and its cards through one repository, builds
 * the document and inspects either the extracted text or the raw bytes. A card belongs to the
 * task's board through the task id it is added with; a card added without one lies outside it.
 */
#include <gtest/gtest.h>

#include <QRegularExpression>

#include "PdfTestSupport.h"
#include "state/export/TaskPdfExportRun.h"
#include "state/repository/BoardStore.h"
#include "state/repository/TaskFieldStore.h"
#include "state/repository/TaskRepository.h"
#include "state/repository/TaskStore.h"
#include "support/AppFixture.h"

namespace nolvex {
namespace {

class StoredTaskPdfTest : public testing::AppFixture {};

TEST_F(StoredTaskPdfTest, TheStoredTaskPrintsWithItsOwnBoardCardsOnly) {
  TaskRepository& repository = *container().read(taskRepositoryProvider);
  const QDateTime nine(QDate(2025, 6, 10), QTime(9, 0));
  const Result<TaskBlock> task = repository.tasks().createBlock(nine, nine.addSecs(3600));
  ASSERT_TRUE(task) << task.error().toStdString();
  ASSERT_TRUE(repository.fields().setTitle(task->id, QStringLiteral("Stored plan")));
  BoardStore& boards = repository.boards();
  const Result<BoardItem> first =
      boards.addBoardItem({0, 0}, task->id, BoardItemKind::note, QStringLiteral("Own card"));
  const Result<BoardItem> second =
      boards.addBoardItem({400, 0}, task->id, BoardItemKind::note, QStringLiteral("Second card"));
  const Result<BoardItem> elsewhere =
      boards.addBoardItem({0, 0}, std::nullopt, BoardItemKind::note, QStringLiteral("Moodboard"));
  ASSERT_TRUE(first && second && elsewhere);
  ASSERT_TRUE(boards.connectBoardItems(first->id, second->id));
  // This string leads out of the task's board. If the document followed strings to their far
  // cards, Moodboard would turn up in the text.
  ASSERT_TRUE(boards.connectBoardItems(first->id, elsewhere->id));

  const Result<QByteArray> pdf = buildStoredTaskDocument(container(), task->id, false).result();
  ASSERT_TRUE(pdf) << pdf.error().toStdString();
  // Extraction may put spaces and line breaks between words, so all white space goes and the
  // expected strings are written without it: Stored plan becomes Storedplan. Matching is case
  // sensitive, so Moodboard could not pass for BOARD.
  const QString text = testing::pdfText(*pdf).remove(QRegularExpression(QStringLiteral("\\s")));
  for (const char* expected : {"Storedplan", "BOARD", "Owncard", "Secondcard", "Page2of2"}) {
    EXPECT_TRUE(text.contains(QLatin1String(expected))) << expected << " in " << text.toStdString();
  }
  EXPECT_FALSE(text.contains(QStringLiteral("Moodboard")));

  // An unknown id has to come back as a failed result, not as an empty document.
  const Result<QByteArray> missing =
      buildStoredTaskDocument(container(), QStringLiteral("no-such-task"), true).result();
  EXPECT_FALSE(missing);
}

// A string from one of the task's cards to a card of another board never reaches the writer:
// the document is the same byte for byte with and without it.
TEST_F(StoredTaskPdfTest, AHeldTaskPrintsTheSameWithOrWithoutStringsToAnotherBoard) {
  TaskRepository& repository = *container().read(taskRepositoryProvider);
  const QDateTime nine(QDate(2025, 6, 10), QTime(9, 0));
  const Result<TaskBlock> task = repository.tasks().createBlock(nine, nine.addSecs(3600));
  ASSERT_TRUE(task) << task.error().toStdString();
  BoardStore& boards = repository.boards();
  const Result<BoardItem> first =
      boards.addBoardItem({0, 0}, task->id, BoardItemKind::note, QStringLiteral("Own card"));
  const Result<BoardItem> second =
      boards.addBoardItem({400, 0}, task->id, BoardItemKind::note, QStringLiteral("Second card"));
  const Result<BoardItem> elsewhere =
      boards.addBoardItem({900, 300}, std::nullopt, BoardItemKind::note, QStringLiteral("Far"));
  ASSERT_TRUE(first && second && elsewhere);
  ASSERT_TRUE(boards.connectBoardItems(first->id, second->id));
  // Has to be built before the string to the other board exists; built later, both documents would
  // start from the same connections and the comparison would prove nothing.
  const Result<QByteArray> alone = buildStoredTaskDocument(container(), task->id, false).result();
  ASSERT_TRUE(alone) << alone.error().toStdString();

  const auto across = boards.connectBoardItems(second->id, elsewhere->id);
  ASSERT_TRUE(across && *across);
  // Takes the block itself where the first build took its id, so the byte comparison also holds
  // the two ways of building to the same output.
  const Result<StoredTaskDocument> held =
      buildHeldTaskDocument(container(), *task, false).result();
  ASSERT_TRUE(held) << held.error().toStdString();
  EXPECT_EQ(held->bytes, *alone);
}

}  // namespace
}  // namespace nolvex
