/*
 * Checks which theme pack becomes active from the stored choice, a temporary preview, the built-in
 * packs, packs installed on disk and packs fetched online. Data enters in steps a test controls:
 * installed packs arrive only once queued events are drained, and remote packs only when the test
 * calls the captured completion callback. Each test changes a provider or the choice store and
 * then reads the active pack again from the fixture's container.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "support/AppFixture.h"
#include "theme/BuiltInThemePacks.h"
#include "theme/ThemeCells.h"
#include "theme/ThemeColors.h"
#include "theme/ThemePackInstaller.h"

namespace nolvex {
namespace {

class ThemeCellsTest : public testing::AppFixture {
 protected:
  ThemeCellsTest() {
    // The replaced fetch only keeps its callback and never completes by itself, so the time before
    // remote packs arrive can be tested.
    container().overrideWith(remoteThemesFetchProvider,
                             RemoteThemesFetch([this](auto done) { pendingRemote_ = done; }));
  }

  void installFolder(const QString& id, const QByteArray& json) {
    const QString folder = QDir(supportFolder()).filePath("themes/" + id);
    QDir().mkpath(folder);
    QFile file(QDir(folder).filePath("theme.json"));
    file.open(QIODevice::WriteOnly);
    file.write(json);
  }

  QString activeId() { return container().read(activeThemePackProvider).id; }
  void store(std::optional<QString> id) {
    container().read(themeChoiceStoreProvider).setThemePackId(std::move(id));
  }

  std::function<void(std::vector<RemoteTheme>)> pendingRemote_;
};

TEST_F(ThemeCellsTest, DefaultWithoutChoiceAndBuiltInsResolveWhileLoading) {
  EXPECT_EQ(activeId(), QStringLiteral("default"));
  store(QStringLiteral("bunny"));
  // The installed list is still loading here, yet a built-in id resolves at once, so a built-in
  // theme needs no wait at startup.
  EXPECT_TRUE(container().read(installedThemePacksProvider).isLoading());
  EXPECT_EQ(activeId(), QStringLiteral("bunny"));
  store(std::nullopt);
  EXPECT_EQ(activeId(), QStringLiteral("default"));
}

TEST_F(ThemeCellsTest, InstalledPacksResolveOnceLoadedAndNeverShadowBuiltIns) {
  installFolder("mine", R"({"id":"mine","name":"Mine"})");
  // The id inside the JSON claims "default" while the folder has another name, so the clash is
  // between pack ids and not between folders.
  installFolder("fake-default", R"({"id":"default","name":"Impostor"})");
  store(QStringLiteral("mine"));
  EXPECT_EQ(activeId(), QStringLiteral("default"));
  testing::drainEvents();
  EXPECT_EQ(activeId(), QStringLiteral("mine"));

  store(QStringLiteral("default"));
  // Both packs share the id, so only the name can tell that the built-in one won.
  EXPECT_EQ(container().read(activeThemePackProvider).name, QStringLiteral("Nolvex"));

  // A stored id whose pack is gone falls back without touching the stored value.
  store(QStringLiteral("mine"));
  ASSERT_TRUE(ThemePackInstaller::uninstall("mine", QDir(supportFolder()).filePath("themes")));
  container().refresh(installedThemePacksProvider);
  testing::drainEvents();
  EXPECT_EQ(activeId(), QStringLiteral("default"));
  EXPECT_EQ(container().read(themeChoiceStoreProvider).themePackId(), QStringLiteral("mine"));
}

TEST_F(ThemeCellsTest, PreviewWinsAndRemotePacksJoinWhenFetched) {
  store(QStringLiteral("koi"));
  container().set(themePreviewProvider, std::optional<QString>(QStringLiteral("online")));
  // A preview id that is not known yet resolves to the default pack, not to the stored "koi".
  EXPECT_EQ(activeId(), QStringLiteral("default"));
  ASSERT_TRUE(pendingRemote_);
  ThemePack online = defaultThemePack();
  online.id = QStringLiteral("online");
  online.colors.reset();
  pendingRemote_({RemoteTheme{online}});
  EXPECT_EQ(activeId(), QStringLiteral("online"));
  container().set(themePreviewProvider, std::optional<QString>());
  EXPECT_EQ(activeId(), QStringLiteral("koi"));
}

TEST_F(ThemeCellsTest, ColourSetFollowsTheActivePackToItsEnd) {
  container().overrideFactory(themeColorsProvider, [](Ref& ref) {
    return std::make_unique<ThemeColorsNotifier>(ref.container(), 0);
  });
  // Counts notifications only: one stored choice must give exactly one, and the first read must
  // give none.
  int changes = 0;
  QObject receiver;
  container().listen(themeColorsProvider, &receiver, [&](ThemeColorsNotifier&) { ++changes; });
  EXPECT_EQ(container().read(themeColorsProvider).state(), TarpinColors::darkDefault());
  store(QStringLiteral("bunny"));
  EXPECT_EQ(container().read(themeColorsProvider).state().background, 0xFFF6F0E4u);
  EXPECT_EQ(changes, 1);
}

}  // namespace
}  // namespace nolvex
