#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMenu>
#include <QToolButton>
#include <QWidgetAction>

#include "core/cells/Container.h"
#include "models/companion/CompanionSettings.h"
#include "state/repository/SettingsStore.h"
#include "state/repository/TaskRepository.h"
#include "support/AppFixture.h"
#include "widgets/inspector/WritingFontButton.h"

namespace nolvex {
namespace {

class WritingFontButtonTest : public testing::AppFixture {
 protected:
  // Lets the settings cell follow the stored row, as it does between two user actions.
  void settle() {
    for (int turn = 0; turn < 5; ++turn) QCoreApplication::processEvents();
  }
  SettingsStore& store() { return container().read(taskRepositoryProvider)->settings(); }
  QList<QAction*> fontRows(QMenu& menu) {
    QList<QAction*> rows;
    for (QAction* action : menu.actions()) {
      if (!action->isSeparator() && !qobject_cast<QWidgetAction*>(action)) rows << action;
    }
    return rows;
  }
};

TEST_F(WritingFontButtonTest, ListsTheSixFontsInTheirOwnFacesAndMarksTheStoredOne) {
  WritingFontButton button(container());
  EXPECT_EQ(button.toolTip(), QStringLiteral("Writing font and size"));
  std::unique_ptr<QMenu> menu(button.buildMenu());
  const QList<QAction*> rows = fontRows(*menu);
  ASSERT_EQ(rows.size(), 6);
  QStringList labels;
  for (QAction* row : rows) labels << row->text();
  EXPECT_EQ(labels, (QStringList{"App font", "Book", "Rounded", "Clean", "Handwritten", "Typewriter"}));
  EXPECT_TRUE(rows[0]->isChecked());
  EXPECT_EQ(rows[1]->font().families().value(0), QStringLiteral("Lora"));
  EXPECT_EQ(rows[5]->font().families().value(0), QStringLiteral("JetBrainsMono"));
  const auto chips = menu->findChildren<QToolButton*>();
  ASSERT_EQ(chips.size(), 5);
  EXPECT_TRUE(chips[1]->isChecked());  // 13, the default
}

TEST_F(WritingFontButtonTest, ChoicesAreStoredAndDefaultsLeftOutOfTheJson) {
  WritingFontButton button(container());
  {
    std::unique_ptr<QMenu> menu(button.buildMenu());
    fontRows(*menu)[4]->trigger();
  }
  settle();
  ASSERT_TRUE(store().companionSettings().ok());
  EXPECT_EQ(store().companionSettings().value().writingFont, QStringLiteral("caveat"));
  {
    std::unique_ptr<QMenu> menu(button.buildMenu());
    menu->findChildren<QToolButton*>()[3]->click();  // 17
  }
  settle();
  EXPECT_EQ(store().companionSettings().value().writingSize, 17);
  EXPECT_EQ(store().companionSettings().value().writingFont, QStringLiteral("caveat"));

  CompanionSettings unmarked = store().companionSettings().value();
  unmarked.writingFont = QStringLiteral("gothic");
  ASSERT_TRUE(store().setCompanionSettings(unmarked).ok());
  settle();
  {
    std::unique_ptr<QMenu> menu(button.buildMenu());
    for (QAction* row : fontRows(*menu)) EXPECT_FALSE(row->isChecked()) << row->text().toStdString();
    fontRows(*menu)[0]->trigger();
    settle();
    menu->findChildren<QToolButton*>()[1]->click();  // 13
  }
  const std::string json = store().companionSettings().value().toJson().dump();
  EXPECT_EQ(json.find("writingFont"), std::string::npos);
  EXPECT_EQ(json.find("writingSize"), std::string::npos);
}

}  // namespace
}  // namespace nolvex
