/*
 * Checks what a hero tile shows in its hidden, icon and full states, and how expanding an icon
 * tile changes the stored layout. The content widgets are built directly on the fixture's
 * container, without a grid around them, so a test that needs a canvas width must set that cell
 * itself. Layout changes pass through the settings store and come back through the layout cell,
 * which is why events are drained before anything is compared.
 */
#include <gtest/gtest.h>

#include "state/dashboard/HeroCells.h"
#include "state/repository/SettingsStore.h"
#include "state/repository/TaskRepository.h"
#include "state/settings/AppStatsCells.h"
#include "support/AppFixture.h"
#include "widgets/common/TooltipFilter.h"
#include "widgets/hero/HeroGlass.h"
#include "widgets/hero/HeroTileContent.h"
#include "widgets/hero/QuoteTile.h"
#include "widgets/hero/StatTiles.h"
#include "widgets/hero/TimerPill.h"

namespace nolvex {
namespace {

// Tests that look only at a tile's content leave the place at -1, -1.
HeroTilePlacement placementOf(HeroTile tile, HeroTileState state, qint64 x = -1, qint64 y = -1) {
  HeroTilePlacement placement;
  placement.tile = tile;
  placement.state = state;
  placement.x = x;
  placement.y = y;
  return placement;
}

class HeroTileContentTest : public testing::AppFixture {
 protected:
  SettingsStore& settings() { return container().read(taskRepositoryProvider)->settings(); }

  // Stores the layout and lets the cells follow; answers how often the stored layout changes
  // from here on.
  void store(const HeroLayout& layout) {
    watch_ = container().subscribe(heroLayoutProvider, [this](const HeroLayout&) { ++writes_; });
    ASSERT_TRUE(settings().setHeroLayout(layout));
    testing::drainEvents();
    // Zeroed after the drain, so neither the subscription's first delivery nor this very write is
    // counted.
    writes_ = 0;
  }
  // Reads the layout cell, not the store, so it sees a write only once events have been drained.
  HeroTilePlacement storedOf(HeroTile tile) {
    for (const auto& placement : container().read(heroLayoutProvider).tiles) {
      if (placement.tile == tile) return placement;
    }
    return {};
  }

  int writes_ = 0;
  Subscription watch_;
};

TEST_F(HeroTileContentTest, EachStateDrawsItsOwnContent) {
  HeroTileContent hidden(container(), placementOf(HeroTile::level, HeroTileState::hidden));
  EXPECT_EQ(hidden.glass(), nullptr);
  EXPECT_EQ(hidden.size(), QSize(0, 0));

  HeroTileContent icon(container(), placementOf(HeroTile::level, HeroTileState::icon));
  ASSERT_NE(icon.iconTile(), nullptr);
  ASSERT_NE(icon.glass(), nullptr);
  EXPECT_TRUE(icon.glass()->drawsFrame());
  EXPECT_EQ(icon.iconTile()->size(), QSize(52, 52));
  EXPECT_EQ(icon.iconTile()->toolTip(), QStringLiteral("Level — tap to expand"));
  EXPECT_EQ(Tooltips::waitOf(icon.iconTile()), 500);

  struct Full {
    HeroTile tile;
    // A plain function pointer is enough because the lambdas capture nothing; each tests for the
    // concrete widget class.
    bool (*is)(QWidget*);
  };
  const Full fulls[] = {
      {HeroTile::timer, [](QWidget* w) { return qobject_cast<TimerPill*>(w) != nullptr; }},
      {HeroTile::level, [](QWidget* w) { return qobject_cast<StatTile*>(w) != nullptr; }},
      {HeroTile::companion, [](QWidget* w) { return qobject_cast<ShowUpTile*>(w) != nullptr; }},
      {HeroTile::quotes,
       [](QWidget* w) { return qobject_cast<QuoteTile*>(w) != nullptr; }},
  };
  for (const Full& full : fulls) {
    HeroTileContent content(container(), placementOf(full.tile, HeroTileState::full));
    ASSERT_NE(content.fullTile(), nullptr);
    EXPECT_TRUE(full.is(content.fullTile()->content())) << HeroTileX::name(full.tile).toStdString();
  }
  // A pill inside the framed tile draws no second frame.
  HeroTileContent level(container(), placementOf(HeroTile::level, HeroTileState::full));
  EXPECT_FALSE(qobject_cast<StatTile*>(level.fullTile()->content())->drawsFrame());
}

TEST_F(HeroTileContentTest, ExpandingKeepsThePlaceWritesOnceAndCountsNoUse) {
  store(HeroLayout::allDocked().setState(HeroTile::level, HeroTileState::icon));
  HeroLayout layout = container().read(heroLayoutProvider);
  // Edits a copy of the layout to give the icon tile a place, then stores it a second time, which
  // also restarts the count.
  for (auto& placement : layout.tiles) {
    if (placement.tile == HeroTile::level) placement = placementOf(HeroTile::level, HeroTileState::icon, 100, 20);
  }
  store(layout);

  IconTile tile(container(), HeroTile::level);
  tile.expand();
  testing::drainEvents();
  // State and place have to arrive in one change; storing them separately would count two.
  EXPECT_EQ(writes_, 1);
  EXPECT_EQ(storedOf(HeroTile::level), placementOf(HeroTile::level, HeroTileState::full, 100, 20));
  EXPECT_EQ(container().read(heroUsageProvider), HeroUsage{});
}

TEST_F(HeroTileContentTest, ExpandingAnUnplacedTilePlacesIt) {
  store(HeroLayout::allDocked().setState(HeroTile::level, HeroTileState::icon));
  // No grid runs here to report its width, and a tile without a place needs one to be placed. On
  // the otherwise empty canvas it lands at 0, 0.
  container().set(heroCanvasWidthProvider, 600.0);
  IconTile tile(container(), HeroTile::level);
  tile.expand();
  testing::drainEvents();
  EXPECT_EQ(storedOf(HeroTile::level), placementOf(HeroTile::level, HeroTileState::full, 0, 0));
}

}  // namespace
}  // namespace nolvex
