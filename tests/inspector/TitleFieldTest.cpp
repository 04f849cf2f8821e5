/*
 * Drives the title line edit with simulated keys and clicks and checks when, and under which task
 * id, text reaches its save callback. Every test but the last collects (id, title) pairs in a list
 * owned by the fixture, so the number and order of saves can be compared; the last writes through
 * the real repository instead. showTask comes before any typing, as it ties the text to an id.
 * Unsaved text then goes out through the pause timer, Enter, a click outside, a switch to another
 * task or destruction.
 */
#include <gtest/gtest.h>

#include <QTest>
#include <QTimer>
#include <memory>

#include "core/cells/Container.h"
#include "state/repository/TaskCells.h"
#include "state/repository/TaskFieldStore.h"
#include "state/repository/TaskRepository.h"
#include "state/repository/TaskStore.h"
#include "state/repository/UndoManager.h"
#include "support/AppFixture.h"
#include "widgets/inspector/TitleField.h"

namespace nolvex {
namespace {

// Stands in for the pause running out, without waiting for it.
void firePause(QTimer& pause) {
  // A failed ASSERT returns from this helper only, so the timeout is not raised and the calling
  // test goes on to its own checks.
  ASSERT_TRUE(pause.isActive());
  // QTimer::timeout carries a private parameter that keeps other classes from emitting it, so it
  // is invoked by name.
  QMetaObject::invokeMethod(&pause, "timeout");
}

struct SavedTitle {
  QString taskId;
  QString title;
  bool operator==(const SavedTitle&) const = default;
};

class TitleFieldTest : public testing::AppFixture {
 protected:
  std::unique_ptr<TitleField> field() {
    return std::make_unique<TitleField>(
        [this](const QString& id, const QString& title) { saved.append({id, title}); });
  }
  // The save callback captures the fixture and appends here, so saves made while a field is being
  // destroyed at the end of a test still have a live list.
  QList<SavedTitle> saved;
};

TEST_F(TitleFieldTest, TypingSavesOnceAfterThePause) {
  auto shown = field();
  shown->showTask("t1", "Plan", false, false);
  QTest::keyClicks(shown.get(), " day");
  EXPECT_TRUE(shown->pauseTimer()->isActive());
  EXPECT_EQ(shown->pauseTimer()->interval(), 500);
  EXPECT_TRUE(saved.isEmpty());
  firePause(*shown->pauseTimer());
  EXPECT_EQ(saved, QList<SavedTitle>({{"t1", "Plan day"}}));
  // Nothing new to save: going away writes nothing more.
  shown.reset();
  EXPECT_EQ(saved.size(), 1);
}

TEST_F(TitleFieldTest, AnotherTaskWithinThePauseSavesToTheFirst) {
  auto shown = field();
  shown->showTask("t1", "Plan", false, false);
  QTest::keyClicks(shown.get(), "!");
  shown->showTask("t2", "Other", false, false);
  // The pending text goes out under the id it was typed for, before the second task's title takes
  // its place.
  EXPECT_EQ(saved, QList<SavedTitle>({{"t1", "Plan!"}}));
  EXPECT_EQ(shown->text(), "Other");
  EXPECT_FALSE(shown->pauseTimer()->isActive());
}

TEST_F(TitleFieldTest, EnterAndGoingAwaySaveAtOnceExactlyAsTyped) {
  auto shown = field();
  shown->showTask("t1", "", false, false);
  QTest::keyClicks(shown.get(), "   ");
  QTest::keyClick(shown.get(), Qt::Key_Return);
  EXPECT_EQ(saved, QList<SavedTitle>({{"t1", "   "}}));
  QTest::keyClick(shown.get(), Qt::Key_Backspace);
  shown.reset();
  // Backspace turns the three saved spaces into two, which is a new unsaved text; destruction
  // writes it untrimmed.
  EXPECT_EQ(saved.last(), SavedTitle({"t1", "  "}));
}

TEST_F(TitleFieldTest, AClickOutsideSavesAtOnce) {
  QWidget window;
  auto* shown = new TitleField(
      [this](const QString& id, const QString& title) { saved.append({id, title}); }, &window);
  auto* elsewhere = new QWidget(&window);
  shown->setGeometry(0, 0, 200, 30);
  elsewhere->setGeometry(0, 40, 200, 30);
  window.show();
  shown->showTask("t1", "Plan", false, false);
  QTest::keyClicks(shown, "s");
  // A click inside the field must leave the text pending; only the later click on the sibling
  // widget counts as leaving.
  QTest::mouseClick(shown, Qt::LeftButton);
  EXPECT_TRUE(saved.isEmpty());
  QTest::mouseClick(elsewhere, Qt::LeftButton);
  EXPECT_EQ(saved, QList<SavedTitle>({{"t1", "Plans"}}));
}

TEST_F(TitleFieldTest, TheSameTaskChangedElsewhereKeepsTheTyping) {
  auto shown = field();
  shown->showTask("t1", "Plan", false, false);
  QTest::keyClicks(shown.get(), "s");
  // The id is unchanged while "Plans" is still unsaved, so the incoming title must not replace it.
  shown->showTask("t1", "Renamed by undo", false, false);
  EXPECT_EQ(shown->text(), "Plans");
  EXPECT_TRUE(saved.isEmpty());
}

TEST_F(TitleFieldTest, HintFollowsTheIconAndLockDisables) {
  auto shown = field();
  // The third argument says whether the task has an icon, which changes the hint; the fourth locks
  // the field.
  shown->showTask("t1", "", true, false);
  EXPECT_EQ(shown->placeholderText(), "Named by icon");
  shown->showTask("t1", "", false, true);
  EXPECT_EQ(shown->placeholderText(), "Untitled");
  EXPECT_FALSE(shown->isEnabled());
}

TEST_F(TitleFieldTest, SavingThroughTheRepositoryRecordsRenameBlock) {
  auto& repo = *container().read(taskRepositoryProvider);
  const QDateTime ten(QDate(2025, 6, 10), QTime(10, 0));
  const auto created = repo.tasks().createBlock(ten, ten.addSecs(3600), {.title = "Plan"});
  ASSERT_TRUE(created);
  TitleField shown(
      [&repo](const QString& id, const QString& title) { repo.fields().setTitle(id, title); });
  shown.showTask(created->id, "Plan", false, false);
  QTest::keyClicks(&shown, " B");
  firePause(*shown.pauseTimer());
  EXPECT_EQ((*repo.tasks().getBlock(created->id).value()).title, "Plan B");
  EXPECT_EQ(container().read(undoManagerProvider).state().undoLabel, "Rename block");
}

}  // namespace
}  // namespace nolvex
