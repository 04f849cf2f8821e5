#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "core/cells/Container.h"
#include "models/task/TaskBlockX.h"
#include "state/repository/TaskCells.h"
#include "state/repository/TaskRepository.h"
#include "state/repository/TaskStore.h"
#include "state/repository/UndoManager.h"
#include "support/AppFixture.h"
#include "support/EventLoopWait.h"
#include "support/FakeFilePicker.h"
#include "widgets/inspector/AttachmentsSection.h"
#include "widgets/inspector/InspectorPanel.h"

namespace nolvex {
namespace {

// The small sections as the panel places them: each write is the undo step its label names.
class SmallSectionsPanelTest : public testing::AppFixture {
 protected:
  TaskRepository& repo() { return *container().read(taskRepositoryProvider); }
  std::optional<QString> undoLabel() {
    return container().read(undoManagerProvider).state().undoLabel;
  }
  TaskBlock stored(const QString& id) { return *repo().tasks().getBlock(id).value(); }
  static QDateTime smallSectionsAt(int hour, int minute) {
    return QDateTime(QDate(2025, 6, 10), QTime(hour, minute));
  }
  // A task from 11:00 to 12:00 today, not yet begun, so nothing is locked.
  TaskBlock task(const QString& title) {
    auto created =
        repo().tasks().createBlock(smallSectionsAt(11, 0), smallSectionsAt(12, 0), {.title = title});
    EXPECT_TRUE(created);
    return stored(created->id);
  }
  std::unique_ptr<InspectorPanel> panel(const QString& id) {
    auto made = std::make_unique<InspectorPanel>(container(), id);
    made->resize(480, 900);
    testing::drainEvents();
    made->rebuild();
    return made;
  }
  QString writeFile(const QString& relative) {
    const QString path = QDir(root()).filePath(relative);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("bytes");
    return path;
  }
};

TEST_F(SmallSectionsPanelTest, PickedFilesAreOneUndoStepAfterTheOldOnes) {
  auto picker = testing::installFakeFilePicker(container());
  const QString old = writeFile("mine/old.txt");
  const TaskBlock row = task(QStringLiteral("Files"));
  ASSERT_TRUE(repo().tasks().setAttachments(row.id, {old}));
  picker->openAnswer = {writeFile("picked/a.txt"), writeFile("picked/b.pdf"),
                        writeFile("picked/c.png")};
  auto shown = panel(row.id);
  auto* section = shown->findChild<AttachmentsSection*>();
  ASSERT_TRUE(section);
  const int stepsBefore = container().read(undoManagerProvider).undoCount();

  section->_addFiles();
  ASSERT_TRUE(testing::pumpUntil(
      [&] { return TaskBlockX::attachments(stored(row.id)).size() == 4; }));
  testing::drainEvents();
  const QStringList now = TaskBlockX::attachments(stored(row.id));
  EXPECT_EQ(now[0], old);
  const char* bases[] = {"_a-", "_b-", "_c-"};
  for (int index = 0; index < 3; ++index) {
    EXPECT_TRUE(QFileInfo(now[index + 1]).fileName().contains(QLatin1String(bases[index])));
  }
  EXPECT_EQ(undoLabel(), QStringLiteral("Update attachments"));
  EXPECT_EQ(container().read(undoManagerProvider).undoCount(), stepsBefore + 1);
}

TEST_F(SmallSectionsPanelTest, CopiesFinishingAfterThePanelClosedAreStillAttached) {
  auto picker = testing::installFakeFilePicker(container());
  const QString old = writeFile("mine/old.txt");
  const TaskBlock row = task(QStringLiteral("Closed meanwhile"));
  ASSERT_TRUE(repo().tasks().setAttachments(row.id, {old}));
  picker->openAnswer = {writeFile("picked/late.txt")};
  auto shown = panel(row.id);
  auto* section = shown->findChild<AttachmentsSection*>();
  ASSERT_TRUE(section);

  section->_addFiles();
  shown.reset();
  ASSERT_TRUE(testing::pumpUntil(
      [&] { return TaskBlockX::attachments(stored(row.id)).size() == 2; }));
  const QStringList now = TaskBlockX::attachments(stored(row.id));
  EXPECT_EQ(now[0], old);
  EXPECT_TRUE(QFileInfo(now[1]).fileName().contains(QStringLiteral("_late-")));
  EXPECT_TRUE(QFileInfo(now[1]).isFile());
  EXPECT_EQ(undoLabel(), QStringLiteral("Update attachments"));
}

}  // namespace
}  // namespace nolvex
