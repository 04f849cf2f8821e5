/*
 * Checks the dashboard's state cells against the stored settings row. Values are read from the
 * fixture's container, while layout and usage are written through the SettingsStore of the task
 * repository. A write reaches the cells through events, so a test drains them before it reads
 * again. The tests also pin down how these writes treat undo: alone they leave no step, and inside
 * a repository step they fail together with it.
 */
#include <gtest/gtest.h>

#include "state/dashboard/HeroCells.h"
#include "state/repository/SettingsStore.h"
#include "state/repository/TaskRepository.h"
#include "state/repository/UndoManager.h"
#include "state/settings/AppStatsCells.h"
#include "support/AppFixture.h"
#include "widgets/home/ShortcutTable.h"

namespace nolvex {
namespace {

class HeroCellsTest : public testing::AppFixture {
 protected:
  SettingsStore& settings() { return container().read(taskRepositoryProvider)->settings(); }
  int undoSteps() { return container().read(undoManagerProvider).undoCount(); }
};

TEST_F(HeroCellsTest, StartValuesBeforeTheRowArrives) {
  // A row that has not arrived yet: the stream stays loading.
  container().overrideFactory(appStatsProvider, [](Ref&, Emitter<std::optional<AppStat>>) {});
  EXPECT_EQ(container().read(heroLayoutProvider), HeroLayout::defaults());
  // The layout cell already shows the defaults while the row is loading, so this flag is the only
  // way here to tell "not loaded yet" from "loaded and nothing stored".
  EXPECT_FALSE(container().read(heroLayoutLoadedProvider));
  EXPECT_EQ(container().read(heroSelectedTileProvider), std::nullopt);
  EXPECT_TRUE(container().read(heroTileSizesProvider).isEmpty());
  EXPECT_EQ(container().read(heroCanvasWidthProvider), 1200);
  EXPECT_EQ(container().read(heroUsageProvider), HeroUsage{});
  EXPECT_FALSE(container().read(heroDockOpenProvider));
}

TEST_F(HeroCellsTest, CellsFollowTheStoredRowAndWritesRecordNoUndoStep) {
  // The subscriptions are kept in locals up to the end of the test, so the cells are being watched
  // while the row changes underneath them.
  auto layoutWatch = container().subscribe(heroLayoutProvider, [](const HeroLayout&) {});
  auto usageWatch = container().subscribe(heroUsageProvider, [](const HeroUsage&) {});
  auto loadedWatch = container().subscribe(heroLayoutLoadedProvider, [](bool) {});
  testing::drainEvents();
  EXPECT_TRUE(container().read(heroLayoutLoadedProvider));
  EXPECT_EQ(container().read(heroLayoutProvider), HeroLayout::defaults());
  // Taken after loading, so the comparison at the end covers just the four writes below.
  const int steps = undoSteps();

  // A width of 496 holds the three default tiles in one row, which gives a layout with real
  // positions that differs from the defaults.
  const HeroLayout placed = HeroLayout::defaults().autoPlace({}, 496);
  ASSERT_TRUE(settings().setHeroLayout(placed));
  testing::drainEvents();
  EXPECT_EQ(container().read(heroLayoutProvider), placed);

  ASSERT_TRUE(settings().resetHeroLayout());
  testing::drainEvents();
  const HeroLayout reset = container().read(heroLayoutProvider);
  // A reset docks everything instead of going back to the defaults, which show three tiles. The 27
  // docked ones are the 32 kinds less the 5 retired.
  EXPECT_EQ(reset, HeroLayout::allDocked());
  EXPECT_TRUE(reset.placed().isEmpty());
  EXPECT_EQ(reset.docked().size(), 27);

  ASSERT_TRUE(settings().recordHeroTileUse(HeroTile::timer));
  ASSERT_TRUE(settings().recordHeroTileUse(HeroTile::timer));
  testing::drainEvents();
  const HeroUsage usage = container().read(heroUsageProvider);
  EXPECT_EQ(usage.countFor(HeroTile::timer), 2);
  // Equality holds because the fixture's clock stands still between the write and this check.
  EXPECT_EQ(usage.lastOpened.value(HeroTile::timer).at, clock().now());
  EXPECT_EQ(undoSteps(), steps);
}

TEST_F(HeroCellsTest, WritesJoinTheCallersStepAndRollBackWithIt) {
  auto repository = container().read(taskRepositoryProvider);
  // Both writes inside succeed on their own; the failure returned afterwards is what has to undo
  // them.
  const Status failed = repository->step(QStringLiteral("Tidy"), [&](WriteStep&) {
    EXPECT_TRUE(repository->settings().setHeroLayout(HeroLayout::allDocked()));
    EXPECT_TRUE(repository->settings().recordHeroTileUse(HeroTile::quotes));
    return Status::failure(QStringLiteral("later write failed"));
  });
  EXPECT_FALSE(failed);
  auto row = settings().appStats();
  ASSERT_TRUE(row);
  // Passes for a missing row as well as for a row without the text, since either means that
  // nothing was kept.
  EXPECT_FALSE(row.value() && row.value()->heroLayoutJson);
  EXPECT_FALSE(row.value() && row.value()->heroUsageJson);
}

TEST_F(HeroCellsTest, EscapeClearsTheSelectedTile) {
  container().set(heroSelectedTileProvider, std::optional<HeroTile>(HeroTile::quotes));
  // Goes through the shortcut table to test what the key is really bound to. The calls to
  // kShortcuts() have to return the same table, as iterators of different containers cannot be
  // compared.
  const auto escape = std::find_if(kShortcuts().begin(), kShortcuts().end(),
                                   [](const ShortcutEntry& entry) { return entry.keys == "Esc"; });
  ASSERT_NE(escape, kShortcuts().end());
  ASSERT_TRUE(escape->action);
  escape->action(container());
  EXPECT_EQ(container().read(heroSelectedTileProvider), std::nullopt);
}

}  // namespace
}  // namespace nolvex
