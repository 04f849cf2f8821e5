// The app icon: which picture the tray and window get, its file in the application-support
// folder, and the driver that follows the stored choice.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>

#include "core/cells/Container.h"
#include "models/companion/CompanionSettings.h"
#include "presence/FakePlatform.h"
#include "state/repository/SettingsStore.h"
#include "state/repository/TaskRepository.h"
#include "state/settings/AppStatsCells.h"
#include "state/shell/AppIcon.h"
#include "state/shell/AppIconDriver.h"
#include "state/shell/AppIconVariants.h"
#include "widgets/settings/AppearanceControls.h"
#include "widgets/settings/AppearancePickers.h"

namespace nolvex {
namespace {

using testing::drainEvents;
using testing::PresenceFixture;

// The expected path is built with AppIcon::fileName, the application's own naming, so the tests
// compare whole paths without repeating the scheme. Only the default icon's name is spelled out,
// as v1-default.png.
class AppIconTest : public PresenceFixture {
 protected:
  AppIcon& icon() { return *container().read(appIconProvider); }
  QString iconFile(const QString& id) {
    return supportFolder() + QLatin1Char('/') + AppIcon::fileName(id);
  }
};

TEST_F(AppIconTest, EveryVariantHasItsPicture) {
  for (const AppIconVariant& variant : appIconVariants()) {
    // QImage reports a missing or unreadable picture as a null image rather than an error. The
    // size check catches that case too, and the id in the message tells which variant failed.
    const QImage picture(appIconResource(variant.id));
    EXPECT_EQ(picture.size(), QSize(512, 512)) << variant.id.toStdString();
  }
}

TEST_F(AppIconTest, AnIdThatIsNoVariantAppliesTheDefault) {
  icon().apply(QStringLiteral("plaid"));
  EXPECT_EQ(icon().lastApplied(), "default");
  EXPECT_EQ(tray->iconPath, iconFile(QStringLiteral("default")));
  EXPECT_EQ(window->iconPath, iconFile(QStringLiteral("default")));
  EXPECT_EQ(QFileInfo(iconFile(QStringLiteral("default"))).fileName(), "v1-default.png");
  QFile written(iconFile(QStringLiteral("default")));
  ASSERT_TRUE(written.open(QIODevice::ReadOnly));
  QFile bundled(appIconResource(QStringLiteral("default")));
  ASSERT_TRUE(bundled.open(QIODevice::ReadOnly));
  EXPECT_EQ(written.readAll(), bundled.readAll());
}

TEST_F(AppIconTest, TheSameVariantTwiceIsWrittenAndSetOnce) {
  icon().apply(QStringLiteral("ocean"));
  // Deleting the file makes a second write visible: if the repeated apply wrote again, the file
  // would be back and the check for its absence would fail.
  ASSERT_TRUE(QFile::remove(iconFile(QStringLiteral("ocean"))));
  icon().apply(QStringLiteral("ocean"));
  EXPECT_EQ(tray->iconSets, 1);
  EXPECT_FALSE(QFileInfo::exists(iconFile(QStringLiteral("ocean"))));
  // A different variant must still get through, which shows that the repeat was skipped because
  // the id was the same and not because apply works only once.
  icon().apply(QStringLiteral("rose"));
  EXPECT_EQ(tray->iconSets, 2);
  EXPECT_EQ(window->iconPath, iconFile(QStringLiteral("rose")));
}

TEST_F(AppIconTest, AnExistingFileIsUsedAsItIs) {
  // Opening a QFile for writing creates the file but not its folder, and no icon has been applied
  // yet that could have made it.
  ASSERT_TRUE(QDir().mkpath(QFileInfo(iconFile(QStringLiteral("mint"))).absolutePath()));
  QFile mine(iconFile(QStringLiteral("mint")));
  ASSERT_TRUE(mine.open(QIODevice::WriteOnly));
  // These bytes are not a picture, so finding them unchanged after apply proves that the existing
  // file was neither replaced nor compared with the bundled one.
  mine.write("custom");
  mine.close();
  icon().apply(QStringLiteral("mint"));
  EXPECT_EQ(tray->iconPath, iconFile(QStringLiteral("mint")));
  QFile kept(iconFile(QStringLiteral("mint")));
  ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
  EXPECT_EQ(kept.readAll(), "custom");
}

// A file that cannot be written whole never appears: a folder in the way of the icon folder
// leaves no partial picture behind and the icons as they were.
TEST_F(AppIconTest, AnIconThatCannotBeWrittenLeavesNoFileAndTheIconsAlone) {
  QFile blocker(supportFolder() + QStringLiteral("/app_icons"));
  // Opening for writing is enough to create the empty file that takes the folder's name.
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  icon().apply(QStringLiteral("sunset"));
  EXPECT_EQ(tray->iconSets, 0);
  EXPECT_TRUE(window->iconPath.isEmpty());
  EXPECT_FALSE(QFileInfo::exists(iconFile(QStringLiteral("sunset"))));
  // This looks at the support folder itself, one level above the blocked path, for a picture left
  // there instead.
  EXPECT_TRUE(QDir(supportFolder()).entryList({QStringLiteral("*.png")}, QDir::Files).isEmpty());
}

TEST_F(AppIconTest, TheDriverFollowsTheStoredChoiceAfterTheFrame) {
  container().read(appStatsProvider);
  AppIconDriver driver(container(), nullptr);
  drainEvents();
  EXPECT_EQ(tray->iconPath, iconFile(QStringLiteral("default")));

  AppIconPicker picker(container());
  // The click changes the stored choice, but the driver acts on it only when events run. The tray
  // therefore still has the default picture on the next line and the ocean one after drainEvents.
  picker.tiles()[3]->click();
  EXPECT_EQ(tray->iconPath, iconFile(QStringLiteral("default")));
  drainEvents();
  EXPECT_EQ(tray->iconPath, iconFile(QStringLiteral("ocean")));
  EXPECT_EQ(window->iconPath, iconFile(QStringLiteral("ocean")));
  // One set for the default at the start and one for ocean; a driver that applied the same choice
  // again on the way would push the count higher.
  EXPECT_EQ(tray->iconSets, 2);
}

}  // namespace
}  // namespace nolvex
