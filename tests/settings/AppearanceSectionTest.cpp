// The appearance section's pickers and rows: what they select for what is stored, and what a
// tap stores.

#include <gtest/gtest.h>

#include <QStringList>
#include <optional>

#include "core/cells/Container.h"
#include "models/companion/CompanionSettings.h"
#include "state/companion/CompanionSettingsCells.h"
#include "state/repository/SettingsStore.h"
#include "state/repository/TaskRepository.h"
#include "state/settings/AppStatsCells.h"
#include "support/AppFixture.h"
#include "theme/AppFonts.h"
#include "widgets/settings/AppearanceControls.h"
#include "widgets/settings/AppearancePickers.h"
#include "widgets/settings/CloudBackupToggle.h"

namespace nolvex {
namespace {

using testing::AppFixture;
using testing::drainEvents;

// The tests build the pickers straight on the container, without a window. They change settings
// either with store() or by clicking, and read them back with stored().
class AppearancePickersTest : public AppFixture {
 protected:
  AppearancePickersTest() { container().read(appStatsProvider); }

  SettingsStore& settings() { return container().read(taskRepositoryProvider)->settings(); }
  // Reads the repository's own row rather than a picker, so it shows what was really saved. A
  // missing row or missing JSON is decoded as an empty string.
  CompanionSettings stored() {
    const auto current = settings().appStats();
    EXPECT_TRUE(current);
    return CompanionSettings::decode(
        current && current.value() ? current.value()->companionJson.value_or(QString())
                                   : QString(),
        clock().now());
  }
  // Each call starts from default settings, so it replaces everything stored before. A field left
  // out goes back to its default instead of keeping the value from an earlier call.
  void store(const CompanionSettingsChange& change) {
    ASSERT_TRUE(settings().setCompanionSettings(CompanionSettings().copyWith(change)));
    drainEvents();
  }
  // Collects every selected choice, not just the first, so a comparison with one name also proves
  // that no second choice is selected.
  template <typename Choice>
  static QStringList selectedOf(const QList<Choice*>& choices) {
    QStringList out;
    for (const Choice* choice : choices) {
      if (choice->selected()) out << choice->accessibleName();
    }
    return out;
  }
  template <typename Choice>
  static QStringList namesOf(const QList<Choice*>& choices) {
    QStringList out;
    for (const Choice* choice : choices) out << choice->accessibleName();
    return out;
  }
};

// The order is more than looks: other tests here pick cards and tiles by position, so a choice put
// in the middle shifts what their indexes mean.
TEST_F(AppearancePickersTest, TheChoicesReadInTheirOrder) {
  FontPicker fonts(container());
  WritingPicker writing(container());
  AppIconPicker icons(container());
  EXPECT_EQ(namesOf(fonts.cards()), QStringList({"Nolvex", "Clean", "Soft", "Candy", "Journal",
                                                  "Noble", "Handwritten", "Mono"}));
  EXPECT_EQ(namesOf(writing.cards()),
            QStringList({"App font", "Book", "Rounded", "Clean", "Handwritten", "Typewriter"}));
  EXPECT_EQ(namesOf(writing.sizeTiles()), QStringList({"12", "13", "15", "17", "20"}));
  QStringList tooltips;
  for (const AppIconTile* tile : icons.tiles()) tooltips << tile->toolTip();
  EXPECT_EQ(tooltips,
            QStringList({"Lilac", "Midnight", "Pastel", "Ocean", "Rose", "Mint", "Sunset"}));
  EXPECT_EQ(fonts.cards()[0]->toolTip(), "The original");
  for (const AppIconTile* tile : icons.tiles())
    EXPECT_EQ(tile->width(), 60) << tile->toolTip().toStdString();
  for (const FontChoice* card : fonts.cards()) EXPECT_EQ(card->width(), 92);
}

TEST_F(AppearancePickersTest, WithNothingStoredTheDefaultsAreSelected) {
  FontPicker fonts(container());
  WritingPicker writing(container());
  AppIconPicker icons(container());
  AmbientGlowToggle glow(container());
  ClockStyleToggle format(container());
  EXPECT_EQ(selectedOf(fonts.cards()), QStringList({"Nolvex"}));
  EXPECT_EQ(selectedOf(icons.tiles()), QStringList({"Lilac"}));
  EXPECT_EQ(selectedOf(writing.cards()), QStringList({"App font"}));
  EXPECT_EQ(selectedOf(writing.sizeTiles()), QStringList({"13"}));
  EXPECT_TRUE(glow.glowSwitch().isChecked());
  EXPECT_EQ(glow.subtitle(), "The scene above lights the rest of the window, softly.");
  EXPECT_TRUE(format.twentyFourHour().selected());
  EXPECT_FALSE(format.twelveHour().selected());
  EXPECT_EQ(format.subtitle(), "Clocks read 13:30, 09:00.");

  // The click saves the choice and the toggle follows what is stored. Draining in between lets the
  // change come back before the selection and the sentence are checked.
  format.twelveHour().click();
  drainEvents();
  EXPECT_TRUE(stored().clock12);
  EXPECT_TRUE(format.twelveHour().selected());
  EXPECT_EQ(format.subtitle(), "Clocks read 1:30, 9:00.");
  format.twentyFourHour().click();
  drainEvents();
  EXPECT_FALSE(stored().clock12);
}

TEST_F(AppearancePickersTest, StoredValuesThatMatchNothingSelectWhatTheyShould) {
  // An unknown app font falls back to the "Nolvex" card. An unknown writing font, or size 14 which
  // lies between the tiles 13 and 15, selects nothing at all.
  store({.appFont = QStringLiteral("comic"), .writingFont = QStringLiteral("gothic"),
         .writingSize = 14.0});
  FontPicker fonts(container());
  WritingPicker writing(container());
  EXPECT_EQ(selectedOf(fonts.cards()), QStringList({"Nolvex"}));
  EXPECT_TRUE(selectedOf(writing.cards()).isEmpty());
  EXPECT_TRUE(selectedOf(writing.sizeTiles()).isEmpty());
  // The default app font has no body family: the letters use the platform's font.
  EXPECT_EQ(writing.sizeTiles()[0]->textFont().family(), QFont().family());

  // The pickers built above are still alive and must follow this second store. As "gothic" matches
  // no writing font, the tiles take the app font's body family, and tile 2 draws its letters at
  // its own size, 15.
  store({.appFont = QStringLiteral("mono"), .writingFont = QStringLiteral("gothic")});
  EXPECT_EQ(writing.sizeTiles()[2]->textFont().family(), "JetBrainsMono");
  EXPECT_EQ(writing.sizeTiles()[2]->textFont().pixelSize(), 15);
}

// An app font can have one family for display and another for body text. The "App font" card shows
// the first and the size tiles the second: for "hand" these are Caveat and Nunito.
TEST_F(AppearancePickersTest, TheAppFontCardFollowsTheAppFont) {
  WritingPicker writing(container());
  store({.appFont = QStringLiteral("hand")});
  EXPECT_EQ(writing.cards()[0]->displayFamily(), "Caveat");
  EXPECT_EQ(writing.sizeTiles()[0]->textFont().family(), "Nunito");
  store({.appFont = QStringLiteral("noble")});
  EXPECT_EQ(writing.cards()[0]->displayFamily(), "Cinzel");
  EXPECT_EQ(writing.sizeTiles()[0]->textFont().family(), "Lora");

  // A writing font of its own wins over the app font: the tiles turn to Caveat although "noble"
  // would give them Lora.
  store({.appFont = QStringLiteral("noble"), .writingFont = QStringLiteral("caveat")});
  EXPECT_EQ(selectedOf(writing.cards()), QStringList({"Handwritten"}));
  EXPECT_EQ(writing.sizeTiles()[0]->textFont().family(), "Caveat");
}

// The four clicks run without draining events between them, so each save has to keep the ones
// before it. The stored names differ from the labels: card 4, "Journal", is saved as "lora", and
// card 5, "Typewriter", as "mono".
TEST_F(AppearancePickersTest, TapsStoreTheirChoice) {
  FontPicker fonts(container());
  WritingPicker writing(container());
  AppIconPicker icons(container());
  fonts.cards()[4]->click();
  writing.cards()[5]->click();
  writing.sizeTiles()[4]->click();
  icons.tiles()[3]->click();
  drainEvents();
  const CompanionSettings now = stored();
  EXPECT_EQ(now.appFont, "lora");
  EXPECT_EQ(now.writingFont, "mono");
  EXPECT_EQ(now.writingSize, 20);
  EXPECT_EQ(now.appIcon, "ocean");
  EXPECT_EQ(selectedOf(fonts.cards()), QStringList({"Journal"}));
  EXPECT_EQ(selectedOf(writing.cards()), QStringList({"Typewriter"}));
  EXPECT_EQ(selectedOf(writing.sizeTiles()), QStringList({"20"}));
  EXPECT_EQ(selectedOf(icons.tiles()), QStringList({"Ocean"}));
}

// Two choices before the first one's stored settings come back to the views: the second is
// made on the repository's copy, so it keeps the first.
TEST_F(AppearancePickersTest, AFontThenAnIconInOneTurnStoresBoth) {
  FontPicker fonts(container());
  AppIconPicker icons(container());
  // Lets the pickers settle on the stored state first. There is deliberately no drain between the
  // two clicks below, because that would let the first choice come back and the case would be
  // lost.
  drainEvents();
  fonts.cards()[2]->click();
  icons.tiles()[6]->click();
  drainEvents();
  EXPECT_EQ(stored().appFont, "nunito");
  EXPECT_EQ(stored().appIcon, "sunset");
}

// Goes off and on again, so the second click has to start from the stored "off" and not from the
// default.
TEST_F(AppearancePickersTest, TheGlowSwitchStoresAndExplains) {
  AmbientGlowToggle glow(container());
  glow.glowSwitch().click();
  drainEvents();
  EXPECT_FALSE(glow.glowSwitch().isChecked());
  EXPECT_EQ(glow.subtitle(),
            "The window keeps its own background. The scene itself is unchanged.");
  glow.glowSwitch().click();
  drainEvents();
  EXPECT_TRUE(glow.glowSwitch().isChecked());
}

}  // namespace
}  // namespace nolvex
