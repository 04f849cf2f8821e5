/*
 * Checks that changing one dashboard tile leaves the user's other tiles where they were. The
 * layout is stored as text in the app stats row, and the dashboard's cell may still hold defaults
 * when a writer acts, so the tests hold that row back and compare the stored text afterwards. The
 * writers are the real widgets: an icon tile, the dock and the toolbar. A last test covers stored
 * text that cannot be read, which an edit of one tile must not replace.
 */
#include <gtest/gtest.h>

#include <functional>

#include "state/dashboard/DashboardLayout.h"
#include "state/dashboard/HeroCells.h"
#include "state/repository/SettingsStore.h"
#include "state/repository/TaskRepository.h"
#include "state/settings/AppStatsCells.h"
#include "support/AppFixture.h"
#include "widgets/common/toolbar/ToolIcon.h"
#include "widgets/hero/HeroDock.h"
#include "widgets/hero/HeroTileContent.h"
#include "widgets/toolbar/WidgetTools.h"

namespace nolvex {
namespace {

// Leaves the size at its default, so a case that needs a width sets it afterwards.
HeroTilePlacement at(HeroTile tile, HeroTileState state, qint64 x, qint64 y) {
  HeroTilePlacement placement;
  placement.tile = tile;
  placement.state = state;
  placement.x = x;
  placement.y = y;
  return placement;
}

HeroTilePlacement placementIn(const HeroLayout& layout, HeroTile tile) {
  for (const HeroTilePlacement& placement : layout.tiles) {
    if (placement.tile == tile) return placement;
  }
  // A tile missing from the layout gives a default placement, which the comparison with the
  // expected one is there to catch.
  return {};
}

// The user's arrangement: the timer moved off its first place, quotes shown, the level an icon,
// the two streaks docked; none of it is what a new dashboard shows.
HeroLayout arrangement() {
  // Tiles not named below stay docked, the two streaks among them.
  HeroLayout layout = HeroLayout::allDocked();
  for (HeroTilePlacement& placement : layout.tiles) {
    if (placement.tile == HeroTile::timer) {
      placement = at(HeroTile::timer, HeroTileState::full, 300, 40);
    } else if (placement.tile == HeroTile::quotes) {
      placement = at(HeroTile::quotes, HeroTileState::full, 0, 200);
      placement.w = 7;
    } else if (placement.tile == HeroTile::level) {
      placement = at(HeroTile::level, HeroTileState::icon, 100, 20);
    }
  }
  return layout;
}

ToolIcon* toolNamed(QWidget& row, const QString& tooltip) {
  for (ToolIcon* icon : row.findChildren<ToolIcon*>()) {
    if (icon->options().tooltip == tooltip) return icon;
  }
  return nullptr;
}

class DashboardLayoutTest : public testing::AppFixture {
 protected:
  SettingsStore& settings() { return container().read(taskRepositoryProvider)->settings(); }
  DashboardLayout owner() { return DashboardLayout(settings()); }
  std::optional<QString> storedText() {
    // Both the read and the row inside it can be missing, and either gives no text.
    const auto row = settings().appStats();
    return row && *row ? (*row)->heroLayoutJson : std::nullopt;
  }
  HeroLayout stored() { return HeroLayout::resolve(storedText()); }
  // Writes the text directly, without going through a layout, which is how a test can store text
  // that does not parse.
  void storeText(const QString& text) {
    ASSERT_TRUE(settings().writeAppStats(
        [&](AppStatsCompanion& columns) { columns.heroLayoutJson = text; }));
  }
  // The dashboard's cell still holds the defaults: the row has not been delivered yet.
  void holdTheRowBack() {
    // This source never emits, so the cell has no row to read and keeps showing the defaults. A
    // writer that built on the cell would store those defaults over the arrangement.
    container().overrideFactory(appStatsProvider, [](Ref&, Emitter<std::optional<AppStat>>) {});
    ASSERT_EQ(container().read(heroLayoutProvider), HeroLayout::defaults());
  }
};

// Each writer changes one tile; every other tile keeps the place the user gave it, even while
// the dashboard still shows the defaults.
TEST_F(DashboardLayoutTest, TheArrangementSurvivesEveryWriter) {
  struct Writer {
    const char* name;
    HeroTile changed;
    HeroTileState state;
    std::function<void(Container&)> write;
  };
  const std::vector<Writer> writers{
      {"an icon tile expands", HeroTile::level, HeroTileState::full,
       [](Container& c) { IconTile(c, HeroTile::level).expand(); }},
      {"the dock puts a tile back", HeroTile::dailyStreak, HeroTileState::full,
       [](Container& c) {
         // The dock is given a single tile, so its one icon must be the tile to put back.
         HeroDock dock(c, {HeroTile::dailyStreak});
         ASSERT_EQ(dock.icons().size(), 1);
         dock.icons().front()->click();
       }},
      {"the toolbar shrinks a tile", HeroTile::quotes, HeroTileState::icon,
       [](Container& c) {
         // The toolbar acts on the selected tile, so the selection is set before it is built.
         c.set(heroSelectedTileProvider, std::optional<HeroTile>(HeroTile::quotes));
         WidgetTools row(c);
         ToolIcon* shrink = toolNamed(row, QStringLiteral("Shrink to an icon"));
         ASSERT_NE(shrink, nullptr);
         // Runs the tap handler directly, with no need to show the row or aim a click.
         shrink->options().onTap();
       }},
      {"the toolbar docks a tile", HeroTile::level, HeroTileState::hidden,
       [](Container& c) {
         c.set(heroSelectedTileProvider, std::optional<HeroTile>(HeroTile::level));
         WidgetTools row(c);
         ToolIcon* dock = toolNamed(row, QStringLiteral("Dock"));
         ASSERT_NE(dock, nullptr);
         dock->options().onTap();
       }},
  };
  holdTheRowBack();
  for (const Writer& writer : writers) {
    SCOPED_TRACE(writer.name);
    // Stored anew for each writer, so the change of one does not carry over to the next.
    ASSERT_TRUE(settings().setHeroLayout(arrangement()));
    writer.write(container());
    const HeroLayout after = stored();
    EXPECT_EQ(after.stateOf(writer.changed), writer.state);
    for (const HeroTilePlacement& before : arrangement().tiles) {
      if (before.tile != writer.changed) {
        // Compares the whole placement, so a lost position or the width of 7 shows as well as a
        // changed state.
        EXPECT_EQ(placementIn(after, before.tile), before);
      }
    }
  }
}

TEST_F(DashboardLayoutTest, AnUnreadableLayoutIsKeptByAnEditOfOneTile) {
  // JSON cut off in the middle. The user's places may still be in it, so it must stay exactly as
  // it is.
  const QString unreadable = QStringLiteral("{\"timer\": [300, 40");
  storeText(unreadable);
  // The edit is refused, since applying it would mean building on some other layout and writing
  // that over the text.
  const Status refused = owner().change([](const HeroLayout& layout) {
    return layout.setState(HeroTile::quotes, HeroTileState::full);
  });
  EXPECT_FALSE(refused);
  EXPECT_EQ(storedText(), unreadable);

  // The same refusal through a widget, which reports nothing here, so the stored text is what
  // shows it.
  IconTile(container(), HeroTile::level).expand();
  EXPECT_EQ(storedText(), unreadable);

  // Laying every tile out again, or docking them all, is the user's way out.
  ASSERT_TRUE(owner().rearrange([](const HeroLayout& layout) { return layout.arrange({}, 800); }));
  // With nothing readable to start from, the tiles are laid out from the defaults.
  EXPECT_EQ(stored(), HeroLayout::defaults().arrange({}, 800));
  // The rearrangement has just stored a readable layout, so the text is broken again to test
  // reset() on its own.
  storeText(unreadable);
  ASSERT_TRUE(owner().reset());
  EXPECT_EQ(stored(), HeroLayout::allDocked());
}

}  // namespace
}  // namespace nolvex
