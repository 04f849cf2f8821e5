/*
 * Checks when the companion tells the user about a newer build. The installed build is fixed at
 * 13, setConfig supplies the latest and the minimum build, and UpdateNoticeDriver turns them into
 * a remark. A newer build is remembered in the stored settings and told once, while an outdated
 * installation is told again by each new driver. Notices wait for the event loop, so the helpers
 * let pending events run before a test looks.
 */
#include <gtest/gtest.h>

#include <QObject>

#include "companion_sound/CompanionSoundFixture.h"
#include "core/cells/Container.h"
#include "state/companion/CompanionController.h"
#include "state/companion/CompanionSettingsCells.h"
#include "state/companion/UpdateNoticeDriver.h"
#include "state/config/AppConfigCells.h"

namespace nolvex {
namespace {

using testing::CompanionSoundFixture;
using testing::drainEvents;

const QString kOutdatedText =
    QStringLiteral("there's a newer version of me — I'll pick it up the next time you open me.");
const QString kNewerText = QStringLiteral(
    "a little something new landed for me — I'll be up to date whenever you next open me.");

// The remote configuration as the test sets it.
const StateCell<AppConfig> testAppConfig{"testAppConfig", [](Ref&) { return AppConfig{}; }};

class UpdateNotice : public CompanionSoundFixture {
 protected:
  UpdateNotice() {
    container().overrideWith(installedBuildProvider, std::optional<qint64>(13));
    // The cell is watched and not just read, so a later setConfig reaches a driver that is already
    // running.
    container().overrideFactory(appConfigProvider,
                                [](Ref& ref) { return ref.watch(testAppConfig); });
  }
  void setConfig(std::optional<qint64> latest, std::optional<qint64> minimum = std::nullopt) {
    AppConfig config;
    config.latestBuild = latest;
    config.minBuild = minimum;
    container().set(testAppConfig, config);
    drainEvents();
  }
  UpdateNoticeDriver* startDriver() {
    auto* driver = new UpdateNoticeDriver(container(), &owner);
    drainEvents();
    return driver;
  }
  CompanionController& companion() { return container().read(companionControllerProvider); }
  std::optional<std::int64_t> storedNoticeBuild() {
    // Empty until a notice about a newer build has been stored.
    return container().read(companionSettingsProvider).updateNoticeBuild;
  }

  QObject owner;
};

TEST_F(UpdateNotice, NewerBuildIsToldOnceAndRemembered) {
  // 14 is above the installed 13 and no minimum is set, so this is the newer text and not the
  // outdated one.
  setConfig(14);
  // An unrelated value, stored so that the test can see whether saving the notice overwrites it.
  // Storing also makes the settings count as loaded, without which the driver says nothing.
  storeSettings([](CompanionSettings& s) { s.bunnyChat = 2; });
  ASSERT_TRUE(container().read(companionSettingsLoadedProvider));
  UpdateNoticeDriver* first = startDriver();
  EXPECT_EQ(companion().remarks(), 1);
  EXPECT_EQ(companion().state().text, kNewerText);
  EXPECT_EQ(companion().state().feeling, QStringLiteral("content"));
  EXPECT_EQ(storedNoticeBuild(), 14);
  EXPECT_EQ(container().read(companionSettingsProvider).bunnyChat, 2);  // the rest is kept

  delete first;
  startDriver();  // the next start, over the same stored settings
  // The stored 14 matches the latest build, so the second driver has nothing new to tell.
  EXPECT_EQ(companion().remarks(), 1);

  // 15 is above the remembered 14, so the running driver speaks again and stores 15.
  setConfig(15);
  EXPECT_EQ(companion().remarks(), 2);
  EXPECT_EQ(storedNoticeBuild(), 15);
}

TEST_F(UpdateNotice, OutdatedBuildIsToldOncePerDriverAndNotStored) {
  storeSettings([](CompanionSettings&) {});
  // 14 is both newer than 13 and the required minimum. The outdated text wins, and it is the only
  // one told.
  setConfig(14, 14);
  startDriver();
  setConfig(14, 14);
  EXPECT_EQ(companion().remarks(), 1);
  EXPECT_EQ(companion().state().text, kOutdatedText);
  EXPECT_EQ(storedNoticeBuild(), std::nullopt);

  // Nothing was stored, so a new driver tells it again, with the first one still alive.
  startDriver();
  EXPECT_EQ(companion().remarks(), 2);
}

TEST_F(UpdateNotice, SilentBeforeTheSettingsLoad) {
  // With no stored text the settings stay unloaded, and the driver cannot know what has been told
  // already.
  container().overrideFactory(storedCompanionJsonProvider,
                              [](Ref&) { return std::optional<QString>(); });
  setConfig(14, 14);
  startDriver();
  EXPECT_EQ(companion().remarks(), 0);
}

TEST_F(UpdateNotice, SilentWithoutALatestBuildEvenWhenOutdated) {
  storeSettings([](CompanionSettings&) {});
  // 13 is below the minimum of 20, yet without a latest build there is nothing to offer.
  setConfig(std::nullopt, 20);
  startDriver();
  EXPECT_EQ(companion().remarks(), 0);
}

TEST_F(UpdateNotice, APendingNoticeDiesWithItsDriver) {
  storeSettings([](CompanionSettings&) {});
  setConfig(14);
  // Deleted before any event runs. A notice still queued must neither speak nor mark the build as
  // told.
  delete new UpdateNoticeDriver(container(), &owner);
  drainEvents();
  EXPECT_EQ(companion().remarks(), 0);
  EXPECT_EQ(storedNoticeBuild(), std::nullopt);
}

}  // namespace
}  // namespace nolvex
