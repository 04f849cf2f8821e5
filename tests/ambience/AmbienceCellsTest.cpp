// The ambience cells follow the app-wide row: the tuning (with its two fallbacks), the idle
// clock's settings and the focus sound taken from it, the scenes and the active backdrop.

#include <gtest/gtest.h>

#include <QToolButton>

#include "models/companion/CompanionSettings.h"
#include "platform/AppFolders.h"
#include "state/ambience/AmbienceCells.h"
#include "state/focus/FocusSound.h"
#include "state/repository/SettingsStore.h"
#include "state/repository/TaskRepository.h"
#include "state/repository/UndoManager.h"
#include "state/settings/AppStatsCells.h"
#include "state/settings/SettingsBindings.h"
#include "state/shell/IdleClock.h"
#include "support/AppFixture.h"
#include "support/FakeHttpClient.h"
#include "widgets/home/HeroClockOverlay.h"

namespace nolvex {
namespace {

// Changes go through the SettingsStore and are read back through the cells, so each test covers
// the whole way from the stored row to the value a widget would see.
class AmbienceCellsTest : public testing::AppFixture {
 protected:
  SettingsStore& settings() { return container().read(taskRepositoryProvider)->settings(); }
  // The cells get the row through the event loop, so the drain has to come before any read. The
  // assertion returns from this helper only; after a failed write the test body still goes on.
  void write(const std::function<void(AppStatsCompanion&)>& set) {
    ASSERT_TRUE(settings().writeAppStats(set));
    testing::drainEvents();
  }
  // Writes a whole new companion value, which puts its other fields back to their defaults. The
  // stored tuning is a separate field of the row and stays as it was.
  void storeGuideVersion(std::int64_t version) {
    CompanionSettings companion;
    companion.guideSeenVersion = version;
    write([&](AppStatsCompanion& c) { c.companionJson = companion.encode(); });
  }
  const AmbientTuning& tuning() { return container().read(ambientTuningProvider); }
  std::optional<AmbientBackground> backdrop() {
    return container().read(ambientBackgroundProvider);
  }
};

TEST_F(AmbienceCellsTest, WithoutAStoredTuningTheGuideVersionChoosesTheDefaults) {
  // Held to the end of the test, so that the cell stays alive and follows each write.
  auto watching = container().subscribe(ambientTuningProvider, [](const AmbientTuning&) {});
  testing::drainEvents();
  EXPECT_EQ(tuning(), AmbientTuning::stillDefaults()) << "no row at all";
  // Only version 10 gives the plain defaults here. Its neighbours 9 and 11 both give the still
  // ones, so the rule is a match and not a lower limit.
  storeGuideVersion(10);
  EXPECT_EQ(tuning(), AmbientTuning::defaults());
  storeGuideVersion(9);
  EXPECT_EQ(tuning(), AmbientTuning::stillDefaults());
  storeGuideVersion(11);
  EXPECT_EQ(tuning(), AmbientTuning::stillDefaults());
  write([](AppStatsCompanion& c) { c.ambientTuningJson = QString(); });
  EXPECT_EQ(tuning(), AmbientTuning::stillDefaults()) << "empty text counts as none stored";
}

TEST_F(AmbienceCellsTest, AfterSetAmbientTuningTheCellsAndTheFocusSoundFollowTheRow) {
  auto watching = container().subscribe(idleClockSettingsProvider, [](const auto&) {});
  // With version 10 the fallback is the plain defaults, so the chosen values read below can only
  // come from the stored tuning.
  storeGuideVersion(10);
  const AmbientTuning chosen = AmbientTuning().copyWith(
      {.useThemeSound = true, .soundOverride = QStringLiteral("ocean"),
       .idleClockTimeoutSeconds = 300, .clockStyle = QStringLiteral("bold"), .clock24h = true});
  // Taken after the guide version is written, so the comparison covers setAmbientTuning alone.
  const int undoSteps = container().read(undoManagerProvider).undoCount();
  ASSERT_TRUE(settings().setAmbientTuning(chosen));
  testing::drainEvents();
  EXPECT_EQ(tuning(), chosen);
  EXPECT_EQ(container().read(undoManagerProvider).undoCount(), undoSteps) << "no undo step";
  EXPECT_EQ(settings().appStats().value()->ambientTuningJson, encodeAmbientTuning(chosen));
  const IdleClockSettings& clockSettings = container().read(idleClockSettingsProvider);
  EXPECT_EQ(clockSettings.timeoutSeconds, 300);
  EXPECT_EQ(clockSettings.clockStyle, QStringLiteral("bold"));
  EXPECT_TRUE(clockSettings.clock24h);
  EXPECT_TRUE(clockSettings.useThemeSound);
  // This reads the row directly and not a cell. The override names the sound even though
  // useThemeSound is on as well.
  EXPECT_EQ(focusSessionSound(settings().appStats().value()), AmbientSound::ocean);

  // A stored tuning wins over the guide version; a bad one reads as the plain defaults.
  storeGuideVersion(3);
  EXPECT_EQ(tuning(), chosen);
  // The guide version is 3 at this point, which would lead to the still defaults if no tuning were
  // stored. Getting the plain defaults shows that text which fails to parse still counts as
  // stored, so the version is not consulted.
  write([](AppStatsCompanion& c) { c.ambientTuningJson = QStringLiteral("{"); });
  EXPECT_EQ(tuning(), AmbientTuning::defaults());
  EXPECT_EQ(container().read(idleClockSettingsProvider), IdleClockSettings());
}

TEST_F(AmbienceCellsTest, AClockStyleChosenOnTheOverlayOutlivesARestart) {
  {
    // The overlay lives in its own block, so it is gone before the second container opens the same
    // folder.
    HeroClockOverlay overlay(container());
    QToolButton* style = nullptr;
    // The button is found by its text, which names the current style; this works only while that
    // style is Glass.
    for (QToolButton* button : overlay.findChildren<QToolButton*>()) {
      if (button->text() == QStringLiteral("Glass")) style = button;
    }
    ASSERT_TRUE(style) << "the style button shows the style in force";
    style->click();
    testing::drainEvents();
    // Asks only that the style moved on; whichever one it is now is what the restart has to bring
    // back.
    EXPECT_NE(container().read(idleClockSettingsProvider).clockStyle, QStringLiteral("glass"));
  }
  const QString chosen = container().read(idleClockSettingsProvider).clockStyle;

  // A second container over the same support folder, as the next start sees it.
  Container restarted;
  // The new container gets the same folder, the same time and a fake HTTP client, but no cell
  // values from the first one. A style that matches must therefore have been read from storage.
  bindStoredSettings(restarted);
  restarted.overrideWith(clockProvider, std::shared_ptr<const Clock>(
                                            std::make_shared<FixedClock>(clock().now())));
  restarted.overrideWith(appFoldersProvider, std::shared_ptr<const AppFolders>(
                                                 std::make_shared<RootedAppFolders>(root())));
  restarted.overrideWith(httpClientProvider, std::shared_ptr<HttpClient>(
                                                 std::make_shared<testing::FakeHttpClient>()));
  auto watching = restarted.subscribe(idleClockSettingsProvider, [](const auto&) {});
  testing::drainEvents();
  EXPECT_EQ(restarted.read(idleClockSettingsProvider).clockStyle, chosen);
  // Decodes the stored text as well, so both the cell and the row itself are checked.
  EXPECT_EQ(decodeAmbientTuning(restarted.read(taskRepositoryProvider)
                                    ->settings()
                                    .appStats()
                                    .value()
                                    ->ambientTuningJson)
                .clockStyle,
            chosen);
}

TEST_F(AmbienceCellsTest, QuickClockChangesBeforeTheRowArrivesKeepTheStoredTuning) {
  // The row has not been delivered: the cell still shows its fallback.
  container().overrideFactory(appStatsProvider, [](Ref&, Emitter<std::optional<AppStat>>) {});
  // The opacity and mono values differ from what the cell shows, so a change built on the cell's
  // fallback would overwrite them and be noticed.
  const AmbientTuning stored = AmbientTuning().copyWith({.opacity = 0.5, .mono = false});
  ASSERT_TRUE(settings().setAmbientTuning(stored));
  HeroClockOverlay overlay(container());
  QToolButton* style = nullptr;
  QToolButton* hours = nullptr;
  // Both buttons are looked up before the first click, while their texts still show the starting
  // values.
  for (QToolButton* button : overlay.findChildren<QToolButton*>()) {
    if (button->text() == QStringLiteral("Glass")) style = button;
    if (button->text() == QStringLiteral("12H")) hours = button;
  }
  ASSERT_TRUE(style && hours);
  // The cell does not move in this test, so a second click that started from it would only repeat
  // the first step. Ending at editorial shows that the two steps add up.
  style->click();
  style->click();
  hours->click();
  // Read from the store, because the row is held back from the cells.
  const AmbientTuning now = decodeAmbientTuning(settings().appStats().value()->ambientTuningJson);
  EXPECT_EQ(now, stored.copyWith({.clockStyle = QStringLiteral("editorial"), .clock24h = true}))
      << "both style steps and the hour change, over the stored opacity and mono";
}

TEST_F(AmbienceCellsTest, TheBackdropIsTheFirstSceneOfTheActivePath) {
  auto watching = container().subscribe(ambientBackgroundProvider, [](const auto&) {});
  testing::drainEvents();
  EXPECT_TRUE(container().read(ambientScenesProvider).isEmpty());
  EXPECT_FALSE(backdrop());

  ASSERT_TRUE(settings().addAmbientScene(QStringLiteral("video"), QStringLiteral("/v.mp4"), false,
                                         QStringLiteral("/v.png")));
  // Has the same path as the video before it. When that path becomes active the earlier scene must
  // win, which the kind and the still picture checked below make visible.
  ASSERT_TRUE(settings().addAmbientScene(QStringLiteral("image"), QStringLiteral("/v.mp4"), false));
  ASSERT_TRUE(settings().addAmbientScene(QStringLiteral("image"), QStringLiteral("/a.jpg"), false));
  testing::drainEvents();
  EXPECT_EQ(container().read(ambientScenesProvider).size(), 3);
  EXPECT_FALSE(backdrop()) << "no scene is active yet";

  ASSERT_TRUE(settings().setActiveAmbientScene(QStringLiteral("/v.mp4")));
  testing::drainEvents();
  EXPECT_EQ(backdrop(), (AmbientBackground{QStringLiteral("/v.mp4"), AmbientScene::Kind::video,
                                           QStringLiteral("/v.png"), true}));
  ASSERT_TRUE(settings().setAmbientBackgroundMuted(false));
  testing::drainEvents();
  // Stops the test when there is no backdrop, as the next line dereferences the optional.
  ASSERT_TRUE(backdrop());
  EXPECT_FALSE(backdrop()->muted);

  ASSERT_TRUE(settings().setActiveAmbientScene(QStringLiteral("/gone.jpg")));
  testing::drainEvents();
  EXPECT_FALSE(backdrop()) << "an active path that names no scene shows none";
  ASSERT_TRUE(settings().setActiveAmbientScene(QStringLiteral("/a.jpg")));
  testing::drainEvents();
  ASSERT_TRUE(backdrop());
  // A photo stored without a separate still picture is its own still.
  EXPECT_EQ(backdrop()->stillPath(), QStringLiteral("/a.jpg"));
}

}  // namespace
}  // namespace nolvex
