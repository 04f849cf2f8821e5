/*
 * Exercises the icon row together with the dialog it opens, from the click to the stored task. The
 * row hands each answer to a callback, which here writes it to the repository, so the tests can
 * compare the stored icon with what the row shows. A task has to exist before its row, and a row
 * has to be clicked before there is a dialog to drive.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "core/cells/Container.h"
#include "state/repository/TaskFieldStore.h"
#include "state/repository/TaskRepository.h"
#include "state/repository/TaskStore.h"
#include "state/repository/UndoManager.h"
#include "support/AppFixture.h"
#include "theme/ThemeColors.h"
#include "widgets/common/dialog/DialogParts.h"
#include "widgets/inspector/IconPickerRow.h"

namespace nolvex {
namespace {

class IconPickerRowTest : public testing::AppFixture {
 protected:
  IconPickerRowTest() {
    window_.resize(600, 500);
    window_.show();
  }
  TaskRepository& repo() { return *container().read(taskRepositoryProvider); }
  QString createTask(std::optional<QString> icon = std::nullopt) {
    const QDateTime ten(QDate(2025, 6, 10), QTime(10, 0));
    const QString id = repo().tasks().createBlock(ten, ten.addSecs(3600), {.title = "Plan"})->id;
    if (icon) repo().fields().setIcon(id, icon);
    return id;
  }
  std::optional<QString> storedIcon(const QString& id) {
    return repo().tasks().getBlock(id).value()->icon;
  }
  // The window owns the row. The id is captured by value because the callback lives on after this
  // call returns.
  IconPickerRow* makeRow(const QString& id) {
    auto* row = new IconPickerRow(
        container(),
        [this, id](const std::optional<QString>& icon) { repo().fields().setIcon(id, icon); },
        &window_);
    row->showIcon(storedIcon(id));
    row->show();
    return row;
  }
  IconPickerDialog* openDialog(IconPickerRow* row) {
    row->click();
    // A dialog closed earlier may still be a child of the window, so the last one found is taken
    // as the newest. Null means that none opened, which callers assert on first.
    const auto open = window_.findChildren<IconPickerDialog*>();
    return open.isEmpty() ? nullptr : open.last();
  }
  // Destroyed before the base fixture, so rows and dialogs are gone before the container they were
  // given.
  QWidget window_;
};

TEST_F(IconPickerRowTest, IconSizesFollowTheCharacterCount) {
  IconPickerRow row(container(), {});
  // Size goes by visible characters, not by string length: one emoji takes two UTF-16 units but
  // still gets 17, and two get 14. No icon is sized like a single character.
  const QList<std::pair<std::optional<QString>, int>> cases{
      {std::nullopt, 17},
      {QString::fromUtf8("\U0001F680"), 17},
      {QString::fromUtf8("\U0001F680\U0001F525"), 14},
      {QStringLiteral("ABC"), 12},
  };
  for (const auto& [icon, size] : cases) {
    row.showIcon(icon);
    EXPECT_EQ(row.iconPixelSize(), size) << icon.value_or("none").toStdString();
  }
}

TEST_F(IconPickerRowTest, TooltipsHintLineAndClearOnlyWithAnIcon) {
  const QString plain = createTask();
  IconPickerRow* row = makeRow(plain);
  EXPECT_EQ(row->toolTip(), "Set an icon");
  IconPickerDialog* dialog = openDialog(row);
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->field()->placeholderText(), QString::fromUtf8("\U0001F642 or ABC"));
  EXPECT_EQ(dialog->lineBelow()->text(), "One emoji, or up to three letters");
  EXPECT_EQ(dialog->field()->font().pixelSize(), IconPickerDialog::kFieldFontPx);
  // With no icon set there is nothing to clear, so the button is not created at all.
  EXPECT_EQ(dialog->clearButton(), nullptr);
  dialog->cancelButton()->click();

  const QString withIcon = createTask(QStringLiteral("AB"));
  IconPickerRow* second = makeRow(withIcon);
  EXPECT_EQ(second->toolTip(), "Change icon");
  IconPickerDialog* again = openDialog(second);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->field()->text(), "AB");
  ASSERT_NE(again->clearButton(), nullptr);
  EXPECT_TRUE(again->clearButton()->styleSheet().contains(
      cssColor(container().read(themeColorsProvider).state().danger)));
  again->clearButton()->click();
  EXPECT_EQ(storedIcon(withIcon), std::nullopt);
  // The test does not call showIcon again; the row updates itself from the answer.
  EXPECT_EQ(second->toolTip(), "Set an icon");
}

TEST_F(IconPickerRowTest, AFourthCharacterIsRefusedAndTheFieldKeepsItsText) {
  const QString id = createTask();
  IconPickerDialog* dialog = openDialog(makeRow(id));
  ASSERT_NE(dialog, nullptr);
  QTest::keyClicks(dialog->field(), "ABC");
  QTest::keyClicks(dialog->field(), "D");
  EXPECT_EQ(dialog->field()->text(), "ABC");
  // Inserted text meets the same limit as typed keys.
  dialog->field()->insert(QString::fromUtf8("\U0001F680"));
  EXPECT_EQ(dialog->field()->text(), "ABC");
  // Return accepts the dialog just as its set button does.
  QTest::keyClick(dialog->field(), Qt::Key_Return);
  EXPECT_EQ(storedIcon(id), "ABC");
  EXPECT_EQ(container().read(undoManagerProvider).state().undoLabel, "Set icon");
}

TEST_F(IconPickerRowTest, BlanksClearCancelKeepsAndLongTextIsCut) {
  const QString id = createTask(QStringLiteral("X"));
  IconPickerRow* row = makeRow(id);
  IconPickerDialog* dialog = openDialog(row);
  ASSERT_NE(dialog, nullptr);
  dialog->field()->setText("Y");
  dialog->cancelButton()->click();
  EXPECT_EQ(storedIcon(id), "X");

  dialog = openDialog(row);
  ASSERT_NE(dialog, nullptr);
  // Blanks count as no icon and are not stored as text.
  dialog->field()->setText("   ");
  dialog->setButton()->click();
  EXPECT_EQ(storedIcon(id), std::nullopt);

  // Called directly, past the dialog's field. Blanks are trimmed before the cut: " ABCDE " becomes
  // "ABCDE" and then "ABC", whereas cutting first would leave only "AB".
  row->applyAnswer(QStringLiteral(" ABCDE "));
  EXPECT_EQ(storedIcon(id), "ABC");
}

}  // namespace
}  // namespace nolvex
