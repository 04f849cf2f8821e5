#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include "core/cells/Container.h"
#include "models/inspector/InspectorPageContent.h"
#include "state/repository/PageStore.h"
#include "state/repository/TaskRepository.h"
#include "state/repository/TaskStore.h"
#include "state/repository/UndoManager.h"
#include "support/AppFixture.h"
#include "widgets/inspector/DescriptionEditor.h"
#include "widgets/inspector/DescriptionField.h"
#include "widgets/inspector/DescriptionSection.h"

namespace nolvex {
namespace {

class DescriptionSectionTest : public testing::AppFixture {
 protected:
  TaskRepository& repo() { return *container().read(taskRepositoryProvider); }
  std::optional<QString> undoLabel() {
    return container().read(undoManagerProvider).state().undoLabel;
  }
  QString storedDescription(const QString& id, int page) {
    const auto row = repo().tasks().getBlock(id);
    return row.ok() && row.value() ? inspectorPageContent(*row.value(), page).description : QString();
  }
  // Types into the section's field, then moves focus away, which stores at once.
  void typeAndLeave(DescriptionEditor& editor, const QString& keys) {
    window.show();
    QApplication::setActiveWindow(&window);
    editor.field()->setFocus();
    QTest::keyClicks(editor.field(), keys);
    elsewhere.setFocus();
    QCoreApplication::processEvents();
  }
  QWidget window;
  QLineEdit elsewhere{&window};
};

TEST_F(DescriptionSectionTest, StoresThePageTextWithItsUndoLabel) {
  const auto task = repo().tasks().createUnscheduled(QStringLiteral("Plan"));
  ASSERT_TRUE(task.ok());
  const QString id = task.value().id;
  DescriptionEditor* first = makeDescriptionSection(container(), id, 1, QString(), true, &window);
  typeAndLeave(*first, QStringLiteral("# Plan"));
  EXPECT_EQ(storedDescription(id, 1), QStringLiteral("# Plan"));
  EXPECT_EQ(undoLabel(), QStringLiteral("Edit description"));

  ASSERT_TRUE(repo().pages().addPage(id).ok());
  DescriptionEditor* second = makeDescriptionSection(container(), id, 2, QString(), true, &window);
  typeAndLeave(*second, QStringLiteral("more"));
  EXPECT_EQ(storedDescription(id, 2), QStringLiteral("more"));
  EXPECT_EQ(undoLabel(), QStringLiteral("Edit page"));
}

TEST_F(DescriptionSectionTest, TakingTheSlashStoresTheTextAtOnce) {
  const auto task = repo().tasks().createUnscheduled(QStringLiteral("Plan"));
  ASSERT_TRUE(task.ok());
  const QString id = task.value().id;
  DescriptionEditor* editor =
      makeDescriptionSection(container(), id, 1, QStringLiteral("a\n/"), true, &window);
  EXPECT_FALSE(editor->takeSlash(0));  // no "/" there: nothing changes
  EXPECT_EQ(editor->text(), QStringLiteral("a\n/"));
  EXPECT_TRUE(editor->takeSlash(2));
  EXPECT_EQ(editor->text(), QStringLiteral("a\n"));
  EXPECT_EQ(editor->field()->textCursor().position(), 2);
  EXPECT_EQ(storedDescription(id, 1), QStringLiteral("a\n"));
}

}  // namespace
}  // namespace nolvex
