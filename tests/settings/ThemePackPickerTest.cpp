// The theme pack picker: the grid's columns, the card list and its filter, which card is
// current, what a tap stores, and installing and removing packs.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QThread>

#include "core/cells/Container.h"
#include "state/ambience/AmbienceCells.h"
#include "state/repository/SettingsStore.h"
#include "state/repository/TaskRepository.h"
#include "state/settings/AppStatsCells.h"
#include "support/AppFixture.h"
#include "support/FakeFilePicker.h"
#include "theme/AmbientTuning.h"
#include "theme/BuiltInThemePacks.h"
#include "theme/ThemeCells.h"
#include "widgets/common/SnackBar.h"
#include "widgets/common/SnackBarHost.h"
#include "widgets/settings/SettingsControls.h"
#include "widgets/settings/ThemeCard.h"
#include "widgets/settings/ThemeCardPreviews.h"
#include "widgets/settings/ThemePackPicker.h"

namespace nolvex {
namespace {

using testing::AppFixture;
using testing::drainEvents;

// Tests the theme pack picker from its column arithmetic up to installing a pack from a folder.
// The first tests call plain functions on hand-made packs and need no application state. The
// fixture's tests build real pickers, write packs to disk as folders with a theme.json, and
// compare the current card with the pack id in the stored settings. The online list stays pending
// until a test calls the callback the fixture kept. Changes reach the picker through the event
// loop, so a step is followed by drainEvents() before its cards are read.
ThemePack packOf(const QString& id, ThemeCategory category) {
  ThemePack pack;
  pack.id = id;
  pack.name = id;
  pack.category = category;
  return pack;
}

TEST(ThemeGrid, ThreeColumnsFrom420Wide) {
  struct Case {
    int width;
    int columns;
    int cardWidth;
  };
  // 419 and 420 sit on either side of the limit: one pixel less drops a column and widens the
  // cards from 134 to 205. 300 shows that narrow widths still get two columns.
  for (const Case& c : {Case{420, 3, 134}, Case{419, 2, 205}, Case{560, 3, 181},
                        Case{300, 2, 146}}) {
    EXPECT_EQ(themeGridColumns(c.width), c.columns) << c.width;
    EXPECT_EQ(themeCardWidth(c.width), c.cardWidth) << c.width;
  }
}

// The order is built-in, installed, online. "koi" is both built in and installed and so appears
// twice, which also makes the calm filter return 2. A nullopt filter keeps everything, and a
// category without packs gives an empty list.
TEST(ThemeGrid, TheListKeepsItsSourcesInOrderWithDuplicates) {
  const std::vector<ThemePack> builtIn{packOf("default", ThemeCategory::classic),
                                       packOf("koi", ThemeCategory::calmAsmr)};
  const std::vector<ThemePack> installed{packOf("koi", ThemeCategory::calmAsmr)};
  const std::vector<RemoteTheme> remote{{packOf("neon", ThemeCategory::darkNeon)}};
  QStringList ids;
  for (const ThemePack& pack : themePickerPacks(builtIn, installed, remote, std::nullopt)) {
    ids << pack.id;
  }
  EXPECT_EQ(ids, QStringList({"default", "koi", "koi", "neon"}));
  EXPECT_EQ(themePickerPacks(builtIn, installed, remote, ThemeCategory::calmAsmr).size(), 2u);
  EXPECT_TRUE(themePickerPacks(builtIn, installed, remote, ThemeCategory::animeDreams).empty());
}

class ThemePackPickerTest : public AppFixture {
 protected:
  ThemePackPickerTest() {
    // Keeps the completion callback instead of calling it, so online packs arrive only when a test
    // hands them over.
    container().overrideWith(remoteThemesFetchProvider,
                             RemoteThemesFetch([this](auto done) { pendingRemote_ = done; }));
    container().read(appStatsProvider);
    // The kept previews live outside the container, so without this a test could find pictures
    // left by the one before it.
    forgetThemeCardPreviews();
  }

  SettingsStore& settings() { return container().read(taskRepositoryProvider)->settings(); }
  // nullopt means no pack is stored, which is how the default pack is recorded. The two value()
  // calls need a successful read and an existing row.
  std::optional<QString> storedPack() { return settings().appStats().value().value().themePackId; }
  // Returns void because ASSERT_TRUE leaves the function with a bare return; a failure ends only
  // this helper, not the test calling it. The text is flushed when file goes out of scope.
  void writePack(const QString& folder, const QString& id, const QString& name) {
    QDir().mkpath(folder);
    QFile file(QDir(folder).filePath("theme.json"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QStringLiteral(R"({"id":"%1","name":"%2"})").arg(id, name).toUtf8());
  }
  // Puts the pack straight into the themes folder, past the picker. A picker that is already open
  // needs installedThemePacksProvider refreshed to see it.
  void install(const QString& id, const QString& name) {
    writePack(QDir(supportFolder()).filePath("themes/" + id), id, name);
  }
  // Returns a list because packs sharing an id can be current together.
  static QStringList current(const ThemePackPicker& picker) {
    QStringList out;
    for (const ThemeCard* card : picker.cards()) {
      if (card->current()) out << card->pack().id;
    }
    return out;
  }
  QString snack(QWidget* from) { return windowSnackBar(container(), from).message(); }

  std::function<void(std::vector<RemoteTheme>)> pendingRemote_;
};

TEST_F(ThemePackPickerTest, TheDefaultCardIsCurrentUntilAnotherIsStored) {
  ThemePackPicker picker(container());
  drainEvents();
  EXPECT_EQ(current(picker), QStringList({"default"}));
  // An id that no pack has leaves no card current; the choice doesn't fall back to the default
  // card, and the grid still lists every built-in pack.
  ASSERT_TRUE(settings().setThemePack(QStringLiteral("no-such-pack")));
  drainEvents();
  EXPECT_TRUE(current(picker).isEmpty());
  EXPECT_EQ(picker.cards().size(), static_cast<int>(builtInThemePacks().size()));
}

TEST_F(ThemePackPickerTest, TheAllChipCountsEveryPackAndCategoriesNarrowTheGrid) {
  install("mine", "Mine");
  ThemePackPicker picker(container());
  drainEvents();
  ASSERT_TRUE(pendingRemote_);
  // A copy of the default pack without its colors. It keeps the id "default", so it adds a second
  // card that is current as well.
  ThemePack online = defaultThemePack();
  online.colors.reset();
  pendingRemote_({RemoteTheme{online}});
  drainEvents();
  // The built-in packs plus one installed and one online.
  const int all = static_cast<int>(builtInThemePacks().size()) + 2;
  EXPECT_EQ(picker.chips()[0]->text(), QStringLiteral("All (%1)").arg(all));
  EXPECT_EQ(picker.cards().size(), all);
  EXPECT_EQ(picker.cards().back()->pack().id, "default");
  EXPECT_EQ(current(picker), QStringList({"default", "default"}));

  QStringList labels;
  // Starts at 1 to skip the All chip.
  for (int i = 1; i < picker.chips().size(); ++i) labels << picker.chips()[i]->text();
  EXPECT_EQ(labels, QStringList({"Seasons & Nature", "Calm & ASMR", "Dark & Neon",
                                 "Kawaii & Candy", "Anime & Dreams"}));
  for (int i = 1; i < picker.chips().size(); ++i) {
    picker.chips()[i]->click();
    drainEvents();
    EXPECT_TRUE(picker.chips()[i]->selected());
    EXPECT_FALSE(picker.chips()[0]->selected());
    EXPECT_EQ(picker.chips()[0]->text(), QStringLiteral("All (%1)").arg(all));
    // Classic packs have no chip of their own, so they may appear only under All.
    for (const ThemeCard* card : picker.cards()) {
      EXPECT_NE(card->pack().category, ThemeCategory::classic);
    }
  }
  picker.chips()[0]->click();
  drainEvents();
  EXPECT_EQ(picker.cards().size(), all);
}

TEST_F(ThemePackPickerTest, ChoosingStoresThePackAndClearsOverrides) {
  ThemePackPicker picker(container());
  drainEvents();
  ThemeCard* other = picker.cards()[1];
  // Copied before the click, since choosing a pack may rebuild the cards and leave the pointer
  // stale.
  const QString otherId = other->pack().id;
  other->click();
  drainEvents();
  EXPECT_EQ(storedPack(), otherId);
  EXPECT_EQ(settings().appStats().value().value().ambientTuningJson, std::nullopt);
  EXPECT_EQ(current(picker), QStringList({otherId}));

  // Sets one override and one unrelated preference, to see that the next choice clears the first
  // and keeps the second.
  ASSERT_TRUE(settings().setAmbientTuning(AmbientTuning::defaults().copyWith(
      {.particleOverride = QStringLiteral("snow"), .idleClockTimeoutSeconds = 90})));
  drainEvents();
  // The first card is the default pack; choosing it stores nullopt and not the id "default". The
  // particle and sound overrides go, while the idle clock's 90 seconds stay.
  picker.cards()[0]->click();
  drainEvents();
  EXPECT_EQ(storedPack(), std::nullopt);
  const AmbientTuning tuning = container().read(ambientTuningProvider);
  EXPECT_EQ(tuning.particleOverride, std::nullopt);
  EXPECT_EQ(tuning.soundOverride, std::nullopt);
  EXPECT_EQ(tuning.idleClockTimeoutSeconds, 90);
}

TEST_F(ThemePackPickerTest, InstallingAndRemovingPacks) {
  auto files = testing::installFakeFilePicker(container());
  QWidget window;
  auto* picker = new ThemePackPicker(container(), &window);
  window.show();
  drainEvents();
  EXPECT_TRUE(picker->removeButtons().isEmpty());

  // The folder lies outside the themes folder, so the picker has to bring it in itself. The fake
  // file picker then returns it as the user's answer.
  const QString incoming = QDir(root()).filePath("incoming/lagoon");
  writePack(incoming, "lagoon", "Lagoon");
  files->folderAnswer = incoming;
  picker->installButton().click();
  drainEvents();
  EXPECT_EQ(snack(picker), "Installed \"Lagoon\"");
  // Installing also chooses the pack: it is stored and its card becomes current without a further
  // tap.
  EXPECT_EQ(storedPack(), "lagoon");
  ASSERT_EQ(picker->removeButtons().size(), 1);
  EXPECT_EQ(picker->removeButtons()[0]->text(), "Remove Lagoon");
  EXPECT_EQ(current(*picker), QStringList({"lagoon"}));

  install("reef", "Reef");
  container().refresh(installedThemePacksProvider);
  drainEvents();
  ASSERT_EQ(picker->removeButtons().size(), 2);
  // Index 1 is Reef, which isn't in use, so removing it must leave Lagoon stored.
  picker->removeButtons()[1]->click();
  drainEvents();
  EXPECT_EQ(snack(picker), "Removed \"Reef\"");
  EXPECT_EQ(storedPack(), "lagoon");

  // Lagoon is the stored pack, so removing it must also clear the stored id, which makes the
  // default card current again.
  picker->removeButtons()[0]->click();
  drainEvents();
  EXPECT_EQ(snack(picker), "Removed \"Lagoon\"");
  EXPECT_EQ(storedPack(), std::nullopt);
  EXPECT_TRUE(picker->removeButtons().isEmpty());
  EXPECT_EQ(current(*picker), QStringList({"default"}));
}

TEST_F(ThemePackPickerTest, BadgesNameThePicture) {
  ThemePackPicker picker(container());
  drainEvents();
  for (const ThemeCard* card : picker.cards()) {
    const HeroBackdrop& backdrop = card->pack().backdrop;
    // A picture wins over a live scene. The default pack reads as LIVE even if its backdrop has no
    // scene set, and a pack with neither gets an empty badge.
    const QString expected = backdrop.hasImage()                                   ? "PHOTO"
                             : backdrop.liveScene || card->pack().id == "default" ? "LIVE"
                                                                                   : "";
    EXPECT_EQ(card->badge(), expected) << card->pack().id.toStdString();
  }
}

TEST_F(ThemePackPickerTest, PreviewsArriveFromWorkersAndAreKept) {
  const QString folder = QDir(supportFolder()).filePath("themes/photo");
  QDir().mkpath(folder);
  QImage picture(960, 540, QImage::Format_RGB32);
  picture.fill(Qt::darkCyan);
  ASSERT_TRUE(picture.save(QDir(folder).filePath("back.png")));
  QFile manifest(QDir(folder).filePath("theme.json"));
  ASSERT_TRUE(manifest.open(QIODevice::WriteOnly));
  // The image is named relative to the folder that holds theme.json.
  manifest.write(R"({"id":"photo","name":"Photo","backdrop":{"image":"back.png"}})");
  // Closed by hand because manifest stays in scope, and its text could still be buffered when the
  // picker reads the file.
  manifest.close();

  ThemePackPicker picker(container());
  drainEvents();
  // Installed packs follow the built-in ones and the online list is still pending, so the new pack
  // is the last card.
  const ThemeCard* card = picker.cards().back();
  ASSERT_EQ(card->pack().id, "photo");
  ASSERT_EQ(card->badge(), "PHOTO");
  // Waits at least 5 ms a round for up to 1000 rounds, some 5 seconds. The sleep gives the workers
  // time, and the drain lets their results reach the cards on this thread.
  for (int i = 0; i < 1000 && !picker.previewsReady(); ++i) {
    QThread::msleep(5);
    drainEvents();
  }
  EXPECT_TRUE(card->previewReady());
  EXPECT_TRUE(picker.previewsReady());
  // A second picker finds every picture and scene frame kept.
  ThemePackPicker again(container());
  // Checked without draining events, so the previews must be ready from the moment the picker is
  // built and can't have come from new work.
  EXPECT_TRUE(again.previewsReady());
}

}  // namespace
}  // namespace nolvex
