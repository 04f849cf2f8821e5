/*
 * Tests the dock that holds the put-away tiles: the order and look of its buttons, their growth
 * under the pointer, and the full path of a click. That last test stores a layout, shows a real
 * HeroGrid in a scroll area, clicks a dock button, and then follows the effect through the stored
 * row, the selected tile and the scroll position. Events are drained after each store or click,
 * because the providers and the grid catch up through the event loop.
 */
#include <gtest/gtest.h>

#include <QEnterEvent>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>

#include "state/dashboard/HeroCells.h"
#include "state/repository/SettingsStore.h"
#include "state/repository/TaskRepository.h"
#include "support/AppFixture.h"
#include "widgets/hero/HeroDock.h"
#include "widgets/hero/HeroGrid.h"
#include "widgets/hero/PlacedTile.h"

namespace nolvex {
namespace {

class HeroDockTest : public testing::AppFixture {
 protected:
  SettingsStore& settings() { return container().read(taskRepositoryProvider)->settings(); }
  // Folds a failed read and a missing row into one empty result, so a test needs a single check.
  std::optional<AppStat> row() {
    auto stored = settings().appStats();
    return stored ? *stored : std::nullopt;
  }
};

TEST_F(HeroDockTest, ButtonsFollowTheUsageOrderWithTheirTooltips) {
  HeroUsage usage;
  // Timer and quotes tie at three uses, and quotes wins because it has a last-opened time. Games
  // was opened most recently but has no count, so it comes last: the count decides first and the
  // time only breaks ties.
  usage.counts = {{HeroTile::timer, 3}, {HeroTile::quotes, 3}};
  usage.lastOpened.insert(HeroTile::quotes, HeroUseTime{QDateTime(QDate(2026, 3, 5), QTime(9, 0))});
  usage.lastOpened.insert(HeroTile::games, HeroUseTime{QDateTime(QDate(2026, 3, 6), QTime(9, 0))});
  container().overrideWith(heroUsageProvider, usage);
  HeroDock dock(container(), {HeroTile::games, HeroTile::timer, HeroTile::quotes});
  QList<HeroTile> shown;
  for (DockIcon* icon : dock.icons()) shown.append(icon->tile());
  EXPECT_EQ(shown, (QList<HeroTile>{HeroTile::quotes, HeroTile::timer, HeroTile::games}));
  EXPECT_EQ(dock.icons()[1]->toolTip(), "Put Timer back");
  EXPECT_EQ(dock.icons()[0]->size(), QSize(40, 40));
  // Three 40 px buttons plus 16 px make it 136 wide, and it is 58 high.
  EXPECT_EQ(dock.sizeHint(), QSize(3 * 40 + 16, 6 + 12 + 40));
}

TEST_F(HeroDockTest, HoverGrowsTheButton) {
  HeroDock dock(container(), {HeroTile::timer});
  DockIcon* icon = dock.icons().front();
  EXPECT_DOUBLE_EQ(icon->scale(), 1.0);
  QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
  QCoreApplication::sendEvent(icon, &enter);
  // No frame is advanced after the event, so the new scale has to apply immediately.
  EXPECT_DOUBLE_EQ(icon->scale(), 1.18);
  QEvent leave(QEvent::Leave);
  QCoreApplication::sendEvent(icon, &leave);
  EXPECT_DOUBLE_EQ(icon->scale(), 1.0);
}

TEST_F(HeroDockTest, AClickPutsTheTileBackCountsItAndRevealsIt) {
  HeroLayout layout = HeroLayout::allDocked().setState(HeroTile::level, HeroTileState::full);
  for (auto& placement : layout.tiles) {
    if (placement.tile == HeroTile::level) {
      placement.x = 0;
      // Puts the only tile on show far below the 300 px viewport, so the tile placed next to it
      // can't be visible without scrolling.
      placement.y = 900;
    }
  }
  ASSERT_TRUE(settings().setHeroLayout(layout));
  testing::drainEvents();

  QScrollArea area;
  area.setWidgetResizable(true);
  area.setFrameShape(QFrame::NoFrame);
  auto* grid = new HeroGrid(container());
  area.setWidget(grid);
  area.resize(800, 300);
  area.show();
  testing::drainEvents();
  area.verticalScrollBar()->setValue(0);

  HeroDock dock(container(), container().read(heroLayoutProvider).docked());
  DockIcon* timer = nullptr;
  for (DockIcon* icon : dock.icons()) {
    if (icon->tile() == HeroTile::timer) timer = icon;
  }
  ASSERT_NE(timer, nullptr);
  timer->click();
  testing::drainEvents();

  const auto stored = row();
  ASSERT_TRUE(stored);
  const HeroLayout after = HeroLayout::resolve(stored->heroLayoutJson);
  EXPECT_EQ(after.stateOf(HeroTile::timer), HeroTileState::full);
  for (const auto& placement : after.tiles) {
    if (placement.tile == HeroTile::timer) {
      EXPECT_TRUE(placement.isPlaced());
    }
  }
  // The usage text holds a count of one and the time of the click to the millisecond, which
  // matches exactly because the test clock stands still.
  const QString expectedUse = QStringLiteral("{\"timer\":{\"n\":1,\"t\":\"%1\"}}")
                                  .arg(clock().now().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")));
  EXPECT_EQ(stored->heroUsageJson, expectedUse);
  EXPECT_EQ(container().read(heroSelectedTileProvider), HeroTile::timer);
  // Placed at the end of the last row, 900 px down, and scrolled into view.
  ASSERT_NE(grid->tileOf(HeroTile::timer), nullptr);
  EXPECT_EQ(grid->drawnTopLeft(HeroTile::timer).y(), 900);
  const int value = area.verticalScrollBar()->value();
  EXPECT_LE(value, 900);
  // With the check above, this proves that the whole tile lies inside the viewport, from its top
  // at 900 to its bottom edge.
  EXPECT_GE(value + area.viewport()->height(),
            900 + grid->tileOf(HeroTile::timer)->tileSize().height());
  // The timer left the dock.
  dock.setTiles(container().read(heroLayoutProvider).docked());
  for (DockIcon* icon : dock.icons()) EXPECT_NE(icon->tile(), HeroTile::timer);
}

}  // namespace
}  // namespace nolvex
