/*
 * Opens the writing font button's menu, clicks its font rows and size chips, and checks what
 * arrives in the stored companion settings. A click writes to the settings store, a settings cell
 * follows the stored row once events have run, and the next menu built takes its marks from there.
 * Tests therefore call settle() between a choice and whatever depends on it. Rows and chips are
 * picked by index, so their order matters.
 */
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
#include "widgets/inspector/WritingFontRow.h"

namespace nolvex {
namespace {

class WritingFontButtonTest : public testing::AppFixture {
 protected:
  // Lets the settings cell follow the stored row, as it does between two user actions.
  void settle() {
    // Handling one event can post another, so a single pass may not be enough. The fixed count
    // also keeps the loop from running forever.
    for (int turn = 0; turn < 5; ++turn) QCoreApplication::processEvents();
  }
  SettingsStore& store() { return container().read(taskRepositoryProvider)->settings(); }
  QList<WritingFontRow*> fontRows(QMenu& menu) { return menu.findChildren<WritingFontRow*>(); }
};

TEST_F(WritingFontButtonTest, ListsTheSixFontsInTheirOwnFacesAndMarksTheStoredOne) {
  WritingFontButton button(container());
  EXPECT_EQ(button.toolTip(), QStringLiteral("Writing font and size"));
  // The caller owns the menu that buildMenu returns, hence the unique_ptr.
  std::unique_ptr<QMenu> menu(button.buildMenu());
  const QList<WritingFontRow*> rows = fontRows(*menu);
  ASSERT_EQ(rows.size(), 6);
  QStringList labels;
  QStringList descriptions;
  for (WritingFontRow* row : rows) {
    labels << row->text();
    descriptions << row->description();
  }
  EXPECT_EQ(labels, (QStringList{"App font", "Book", "Rounded", "Clean", "Handwritten", "Typewriter"}));
  EXPECT_EQ(descriptions.value(1), QStringLiteral("A calm serif for long writing"));
  EXPECT_EQ(descriptions.value(4), QStringLiteral("Like a paper notebook"));
  EXPECT_TRUE(rows[0]->marked());
  EXPECT_FALSE(rows[1]->marked());
  EXPECT_EQ(rows[1]->labelFont().families().value(0), QStringLiteral("Lora"));
  EXPECT_EQ(rows[4]->labelFont().families().value(0), QStringLiteral("Caveat"));
  EXPECT_EQ(rows[5]->labelFont().families().value(0), QStringLiteral("JetBrainsMono"));
  const auto chips = menu->findChildren<QToolButton*>();
  ASSERT_EQ(chips.size(), 5);
  EXPECT_TRUE(chips[1]->isChecked());  // 13, the default
}

TEST_F(WritingFontButtonTest, ChoicesAreStoredAndDefaultsLeftOutOfTheJson) {
  WritingFontButton button(container());
  {
    std::unique_ptr<QMenu> menu(button.buildMenu());
    // Row 4 is "Handwritten", stored under the key checked below.
    fontRows(*menu)[4]->click();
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
  // Choosing a size must keep the font chosen before it, although both live in the same settings
  // object.
  EXPECT_EQ(store().companionSettings().value().writingFont, QStringLiteral("caveat"));

  CompanionSettings unmarked = store().companionSettings().value();
  // This name matches none of the six fonts, so no row may be marked, not even the default.
  unmarked.writingFont = QStringLiteral("gothic");
  ASSERT_TRUE(store().setCompanionSettings(unmarked).ok());
  settle();
  {
    std::unique_ptr<QMenu> menu(button.buildMenu());
    for (WritingFontRow* row : fontRows(*menu)) EXPECT_FALSE(row->marked()) << row->text().toStdString();
    fontRows(*menu)[0]->click();
    // The size click should start from settings that already hold the font just chosen.
    settle();
    menu->findChildren<QToolButton*>()[1]->click();  // 13
  }
  // "App font" and 13 are the defaults, so choosing them must remove both keys from the JSON, not
  // write the default values out.
  const std::string json = store().companionSettings().value().toJson().dump();
  EXPECT_EQ(json.find("writingFont"), std::string::npos);
  EXPECT_EQ(json.find("writingSize"), std::string::npos);
}

}  // namespace
}  // namespace nolvex
