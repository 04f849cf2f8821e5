/*
 * Drives a HeroGrid with synthetic mouse events and checks the outcome in three places: the layout
 * text in the settings store, the positions the grid draws, and the cells of the fixture's
 * container. A test usually stores a layout first, then shows the grid inside a scroll area,
 * drains the event loop so that row, cells and widgets agree, and only then sends presses, moves
 * and releases. Write counts start after that settling, so that the setup is not counted. The last
 * two tests need no grid and check the line list of the canvas painter and the change detection
 * for tile sizes.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <memory>

#include "state/board/OpenBoard.h"
#include "state/dashboard/HeroCells.h"
#include "state/repository/SettingsStore.h"
#include "state/repository/TaskRepository.h"
#include "state/settings/AppStatsCells.h"
#include "state/shell/HomeSurfaceCells.h"
#include "state/shell/InputMode.h"
#include "state/shell/TopPaneHeight.h"
#include "support/AppFixture.h"
#include "support/EventLoopWait.h"
#include "support/FakeFilePicker.h"
#include "widgets/hero/CanvasGridPainter.h"
#include "widgets/hero/HeroGrid.h"
#include "widgets/hero/HeroTileContent.h"
#include "widgets/hero/PlacedTile.h"
#include "widgets/hero/TileControls.h"

namespace nolvex {
namespace {

// Leaves the remaining fields at their defaults, so a result serves both as input for a layout and
// as the expected value when a stored placement is compared as a whole.
HeroTilePlacement tileAt(HeroTile tile, qint64 x, qint64 y,
                         HeroTileState state = HeroTileState::full) {
  HeroTilePlacement placement;
  placement.tile = tile;
  placement.state = state;
  placement.x = x;
  placement.y = y;
  return placement;
}

// Overwrites the matching slots of the all-docked layout, so tiles not listed stay docked and the
// order stays that of allDocked, not that of the argument list. If a tile is listed twice, the
// later entry wins.
HeroLayout layoutOf(std::initializer_list<HeroTilePlacement> shown) {
  HeroLayout layout = HeroLayout::allDocked();
  for (const HeroTilePlacement& placement : shown) {
    for (HeroTilePlacement& slot : layout.tiles) {
      if (slot.tile == placement.tile) slot = placement;
    }
  }
  return layout;
}

// The shift moves the global position alone; the local one stays as given. Drags are therefore
// expressed as global travel, which does not depend on where the widget itself has moved
// meanwhile.
void sendMouse(QWidget* widget, QEvent::Type type, QPointF local, QPointF globalShift = {}) {
  const QPointF global = QPointF(widget->mapToGlobal(local.toPoint())) + globalShift;
  // Qt reports the buttons held after the event, so a release must carry none while a press, move
  // or double click still carries the left one.
  const Qt::MouseButtons held =
      type == QEvent::MouseButtonRelease ? Qt::MouseButtons() : Qt::MouseButtons(Qt::LeftButton);
  QMouseEvent event(type, local, global, Qt::LeftButton, held, Qt::NoModifier);
  // Delivery is synchronous and goes straight to this widget without hit testing, so its handler
  // has run on return and the event may live on the stack.
  QCoreApplication::sendEvent(widget, &event);
}

void click(QWidget* widget) {
  const QPointF centre = QRectF(widget->rect()).center();
  sendMouse(widget, QEvent::MouseButtonPress, centre);
  sendMouse(widget, QEvent::MouseButtonRelease, centre);
}

class HeroGridTest : public testing::AppFixture {
 protected:
  SettingsStore& settings() { return container().read(taskRepositoryProvider)->settings(); }

  void store(const HeroLayout& layout) {
    // A fatal assertion in a helper leaves only the helper; the test goes on after the failure is
    // recorded.
    ASSERT_TRUE(settings().setHeroLayout(layout));
    testing::drainEvents();
  }
  // Counts every delivery of a stored row from here on: on a fresh database each is a write
  // (the stream's own first delivery finds no row).
  void countWrites() {
    rowWatch_ = container().subscribe(
        appStatsProvider, [this](const AsyncValue<std::optional<AppStat>>& row) {
          // A row that is loading or failed has no value, and a loaded but absent row holds an
          // empty optional; neither counts as a write.
          if (row.hasValue() && row.value()) ++writes_;
        });
    testing::drainEvents();
    // Reset after the drain, because a row stored before the subscription is delivered once and
    // would otherwise count.
    writes_ = 0;
  }
  // Reads the store directly instead of a cell. A failed read, no row and a row without a layout
  // all come back as nullopt.
  std::optional<QString> storedText() {
    auto row = settings().appStats();
    return row && *row ? (*row)->heroLayoutJson : std::nullopt;
  }
  // Parses the text in the store, so an arrangement the grid holds for display alone does not show
  // here. Without a match the result is a default placement.
  HeroTilePlacement storedOf(HeroTile tile) {
    for (const auto& placement : HeroLayout::resolve(storedText()).tiles) {
      if (placement.tile == tile) return placement;
    }
    return {};
  }
  // The grid in a scroll area as the panel holds it, so a tall canvas makes no tall window.
  HeroGrid& showGrid(int width, int height = 300) {
    area_ = std::make_unique<QScrollArea>();
    // Without a frame or scroll bars the viewport is exactly as wide as the area, and the
    // resizable setting passes that width on: showGrid(1328) gives a canvas of 1328.
    area_->setFrameShape(QFrame::NoFrame);
    area_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area_->setWidgetResizable(true);
    grid_ = new HeroGrid(container());
    // The scroll area takes ownership of the grid, so grid_ is a borrowed pointer that ends with
    // area_ or with the next showGrid.
    area_->setWidget(grid_);
    area_->resize(width, height);
    area_->show();
    return *grid_;
  }
  void narrowTo(int width) { area_->resize(width, area_->height()); }
  // Drags a tile by its handle by the travel and lets go.
  void dragByHandle(HeroTile tile, QPointF travel) {
    // Needs showGrid first and a tile that is on the canvas, since the result of tileOf is
    // dereferenced unchecked.
    TileControlButton& handle = grid_->tileOf(tile)->handle();
    sendMouse(&handle, QEvent::MouseButtonPress, {9, 9});
    sendMouse(&handle, QEvent::MouseMove, {9, 9}, travel);
    // The release repeats the travel of the move; with a zero shift the pointer would seem to have
    // jumped back before letting go.
    sendMouse(&handle, QEvent::MouseButtonRelease, {9, 9}, travel);
    testing::drainEvents();
  }

  int writes_ = 0;
  Subscription rowWatch_;
  std::unique_ptr<QScrollArea> area_;
  HeroGrid* grid_ = nullptr;
};

TEST_F(HeroGridTest, BeforeTheRowLoadsNothingIsDrawnOrStored) {
  // The factory never emits, so the row stays in its loading state for the whole test. The
  // override comes before the grid is built.
  container().overrideFactory(appStatsProvider, [](Ref&, Emitter<std::optional<AppStat>>) {});
  HeroGrid& grid = showGrid(1328);
  testing::drainEvents();
  EXPECT_TRUE(grid.tilesInOrder().isEmpty());
  EXPECT_EQ(storedText(), std::nullopt);
}

TEST_F(HeroGridTest, FirstLoadPlacesTheDefaultsWithOneWrite) {
  countWrites();
  HeroGrid& grid = showGrid(1328);
  testing::drainEvents();
  // The three default tiles go into the row together, not with one write each.
  EXPECT_EQ(writes_, 1);
  EXPECT_EQ(storedOf(HeroTile::timer), tileAt(HeroTile::timer, 0, 0));
  EXPECT_EQ(storedOf(HeroTile::dailyStreak), tileAt(HeroTile::dailyStreak, 168, 0));
  EXPECT_EQ(storedOf(HeroTile::taskStreaks), tileAt(HeroTile::taskStreaks, 336, 0));
  ASSERT_EQ(grid.tilesInOrder().size(), 3);
  EXPECT_EQ(grid.drawnTopLeft(HeroTile::dailyStreak), QPointF(168, 0));
  EXPECT_EQ(container().read(heroCanvasWidthProvider), 1328);
  EXPECT_TRUE(container().read(heroTileSizesProvider).contains(HeroTile::timer));
  // Computing the layout again must find the tiles already placed; a second placement would raise
  // the count to two.
  container().refresh(heroLayoutProvider);
  testing::drainEvents();
  EXPECT_EQ(writes_, 1);
}

// With no width nothing can be placed; storing the unchanged layout again would make the row
// re-emit and the grid write on every turn of the event loop.
TEST_F(HeroGridTest, ZeroWidthWithATileWaitingWritesNothing) {
  countWrites();
  showGrid(0);
  for (int turn = 0; turn < 100; ++turn) QCoreApplication::processEvents();
  testing::drainEvents();
  EXPECT_EQ(writes_, 0);
  EXPECT_EQ(storedText(), std::nullopt);
}

TEST_F(HeroGridTest, HugeStoredTopIsDrawnAtTheBoundAndWrittenBackUnchanged) {
  // This is 2 to the power of 40, too large for the int coordinates of a widget, whereas the drawn
  // top stops at 1048576, 2 to the power of 20.
  constexpr qint64 kHuge = 1099511627776;
  store(layoutOf({tileAt(HeroTile::timer, 0, kHuge), tileAt(HeroTile::dailyStreak, 168, 0)}));
  HeroGrid& grid = showGrid(1328);
  EXPECT_EQ(grid.drawnTopLeft(HeroTile::timer), QPointF(0, 1048576));
  // The height follows the drawn top, not the stored one: 1048576 + 94 + 74 = 1048744.
  EXPECT_EQ(grid.minimumHeight(), 1048576 + 94 + 74);
  EXPECT_EQ(grid.tileOf(HeroTile::timer)->y(), 1048576);
  testing::drainEvents();
  // Moving one tile stores the layout again, which is where the bounded top of the timer could
  // replace its stored value. The streak itself goes from 168, 0 to 188, 10.
  dragByHandle(HeroTile::dailyStreak, {20, 10});
  EXPECT_EQ(storedOf(HeroTile::timer).y, kHuge);
  EXPECT_EQ(storedOf(HeroTile::dailyStreak), tileAt(HeroTile::dailyStreak, 188, 10));
}

TEST_F(HeroGridTest, TapsSelectLongPressCarriesAndGamesOpenTheHub) {
  store(layoutOf({tileAt(HeroTile::timer, 0, 0), tileAt(HeroTile::games, 168, 0)}));
  HeroGrid& grid = showGrid(1328);
  testing::drainEvents();
  PlacedTile* timer = grid.tileOf(HeroTile::timer);
  ASSERT_NE(timer, nullptr);
  const QPointF inside(60, 50);
  sendMouse(timer, QEvent::MouseButtonPress, inside);
  sendMouse(timer, QEvent::MouseButtonRelease, inside);
  EXPECT_EQ(container().read(heroSelectedTileProvider), HeroTile::timer);
  // A second tap on the selected tile takes the selection away again.
  sendMouse(timer, QEvent::MouseButtonPress, inside);
  sendMouse(timer, QEvent::MouseButtonRelease, inside);
  EXPECT_EQ(container().read(heroSelectedTileProvider), std::nullopt);

  // A long press released without moving stores nothing and leaves the tile selected.
  countWrites();
  sendMouse(timer, QEvent::MouseButtonPress, inside);
  // The press stays down while the event loop is pumped, because the carry starts only after some
  // time; releasing earlier would be an ordinary tap.
  ASSERT_TRUE(testing::pumpUntil([&] { return grid.carried() == HeroTile::timer; }, 3000));
  EXPECT_EQ(CanvasGridPainter::linesFor(QSizeF(grid.size())).isEmpty(), false);
  sendMouse(timer, QEvent::MouseButtonRelease, inside);
  testing::drainEvents();
  EXPECT_EQ(grid.carried(), std::nullopt);
  EXPECT_EQ(writes_, 0);
  EXPECT_EQ(container().read(heroSelectedTileProvider), HeroTile::timer);

  // Cleared first, so that the final check proves that the tap on the games tile selected nothing.
  container().set(heroSelectedTileProvider, std::optional<HeroTile>());
  PlacedTile* games = grid.tileOf(HeroTile::games);
  sendMouse(games, QEvent::MouseButtonPress, inside);
  sendMouse(games, QEvent::MouseButtonRelease, inside);
  ASSERT_TRUE(testing::pumpUntil([&] { return container().read(gameHubOpenProvider); }, 3000));
  EXPECT_EQ(container().read(heroSelectedTileProvider), std::nullopt);
}

TEST_F(HeroGridTest, ATapOnAnIconTileExpandsItInsteadOfSelecting) {
  store(layoutOf({tileAt(HeroTile::level, 80, 40, HeroTileState::icon)}));
  HeroGrid& grid = showGrid(1328);
  testing::drainEvents();
  PlacedTile* level = grid.tileOf(HeroTile::level);
  ASSERT_NE(level, nullptr);
  // The 52 pixel icon gains 24 in width and 20 in height, which makes 76 by 72.
  EXPECT_EQ(level->tileSize(), QSize(52 + 24, 52 + 20));
  sendMouse(level, QEvent::MouseButtonPress, {30, 30});
  sendMouse(level, QEvent::MouseButtonRelease, {30, 30});
  testing::drainEvents();
  // The place 80, 40 survives the expansion and only the state differs, since tileAt defaults to
  // full.
  EXPECT_EQ(storedOf(HeroTile::level), tileAt(HeroTile::level, 80, 40));
  EXPECT_EQ(container().read(heroSelectedTileProvider), std::nullopt);
  EXPECT_EQ(container().read(heroUsageProvider), HeroUsage{});
}

TEST_F(HeroGridTest, DoubleTapsOpenTheMoodboardAndThePicker) {
  auto picker = testing::installFakeFilePicker(container());
  store(layoutOf({tileAt(HeroTile::moodboard, 0, 0), tileAt(HeroTile::ambientVideo, 400, 0)}));
  HeroGrid& grid = showGrid(1328);
  testing::drainEvents();
  // A board is opened beforehand so that finding nullopt afterwards shows that the double tap
  // reset it.
  container().set(openBoardBlockProvider, std::optional<QString>(QStringLiteral("task-1")));
  for (HeroTile tile : {HeroTile::moodboard, HeroTile::ambientVideo}) {
    PlacedTile* placed = grid.tileOf(tile);
    ASSERT_NE(placed, nullptr);
    const QPointF inside(60, 50);
    sendMouse(placed, QEvent::MouseButtonPress, inside);
    sendMouse(placed, QEvent::MouseButtonRelease, inside);
    // Qt sends a double click in place of the second press, so the sequence is press, release,
    // double click, release, and the single-tap path runs first.
    sendMouse(placed, QEvent::MouseButtonDblClick, inside);
    sendMouse(placed, QEvent::MouseButtonRelease, inside);
  }
  EXPECT_TRUE(container().read(moodboardOpenProvider));
  EXPECT_EQ(container().read(openBoardBlockProvider), std::nullopt);
  EXPECT_EQ(picker->openRequests.size(), 1u);
}

TEST_F(HeroGridTest, GamesDockButtonShowsWithTouchWithoutHover) {
  store(layoutOf({tileAt(HeroTile::timer, 0, 0), tileAt(HeroTile::games, 168, 0)}));
  HeroGrid& grid = showGrid(1328);
  testing::drainEvents();
  EXPECT_FALSE(grid.tileOf(HeroTile::games)->dockButton().shown());
  // The check follows without draining, so the button has to react to the input kind at once.
  container().set(inputKindProvider, InputKind::Touch);
  EXPECT_TRUE(grid.tileOf(HeroTile::games)->dockButton().shown());
  PlacedTile* timer = grid.tileOf(HeroTile::timer);
  // Compared with hovered() instead of false, so the result does not depend on where the real
  // pointer happens to be.
  EXPECT_EQ(timer->dockButton().shown(), timer->hovered());
  EXPECT_EQ(grid.tileOf(HeroTile::games)->dockButton().toolTip(), "Back to the dock");
  EXPECT_EQ(grid.tileOf(HeroTile::games)->handle().toolTip(), "Drag to move");

  click(&grid.tileOf(HeroTile::games)->dockButton());
  testing::drainEvents();
  EXPECT_EQ(storedOf(HeroTile::games).state, HeroTileState::hidden);
  // Docking takes the tile off the canvas, so pointers and references fetched from tileOf before
  // the click must not be used after it.
  EXPECT_EQ(grid.tileOf(HeroTile::games), nullptr);
}

TEST_F(HeroGridTest, DragsStayOnTheCanvasAndLaterTilesDrawOnTop) {
  store(layoutOf({tileAt(HeroTile::timer, 300, 100), tileAt(HeroTile::dailyStreak, 600, 100)}));
  HeroGrid& grid = showGrid(1000);
  testing::drainEvents();
  // The width is measured by the shown grid, so it can be read only after the layout has settled.
  const double boxWidth = container().read(heroTileSizesProvider).value(HeroTile::timer).width();
  struct Case {
    QPointF travel;
    qint64 x;
    qint64 y;
  };
  // Each case starts where the previous one ended: 300, 100 goes to the left edge, then to the
  // top, then to 1000 - boxWidth at the right. The last travel cancels boxWidth, as 1000 -
  // boxWidth - 400 + boxWidth = 600.
  const Case cases[] = {
      {{-5000, 0}, 0, 100},
      {{0, -5000}, 0, 0},
      {{5000, 0}, static_cast<qint64>(1000 - boxWidth), 0},
      {{-400 + boxWidth, 100}, 600, 100},
  };
  for (const Case& c : cases) {
    dragByHandle(HeroTile::timer, c.travel);
    EXPECT_EQ(storedOf(HeroTile::timer).x, c.x) << c.travel.x();
    EXPECT_EQ(storedOf(HeroTile::timer).y, c.y) << c.travel.y();
  }
  // Dropped onto the daily streak: both stay where they are, the later one in the layout on top.
  const QList<PlacedTile*> order = grid.tilesInOrder();
  ASSERT_EQ(order.size(), 2);
  EXPECT_EQ(order.last()->tile(), HeroTile::dailyStreak);
  // Qt paints later siblings over earlier ones, so the position among the children decides which
  // tile lies on top. The timer moved last and still stays below.
  EXPECT_EQ(grid.children().indexOf(order.last()) > grid.children().indexOf(order.first()), true);
}

TEST_F(HeroGridTest, NarrowingReflowsForDisplayAndTheNextMoveStoresIt) {
  store(layoutOf({tileAt(HeroTile::timer, 0, 0), tileAt(HeroTile::dailyStreak, 168, 0),
                  tileAt(HeroTile::taskStreaks, 336, 0)}));
  HeroGrid& grid = showGrid(1328);
  testing::drainEvents();
  countWrites();
  narrowTo(400);
  testing::drainEvents();
  // The narrower arrangement exists in the plan alone; a mere resize must leave the stored places
  // as they were.
  EXPECT_EQ(writes_, 0);
  EXPECT_FALSE(grid.plan().arranged.isEmpty());
  const QPointF reflowed = grid.drawnTopLeft(HeroTile::taskStreaks);
  EXPECT_EQ(reflowed.x(), 0);
  EXPECT_GT(reflowed.y(), 0);
  // A move of four pixels is enough to store the arrangement shown, including the new place of a
  // tile that was not dragged.
  dragByHandle(HeroTile::timer, {4, 0});
  EXPECT_EQ(storedOf(HeroTile::taskStreaks).x, 0);
  EXPECT_EQ(storedOf(HeroTile::taskStreaks).y, static_cast<qint64>(reflowed.y()));
  EXPECT_EQ(storedOf(HeroTile::timer), tileAt(HeroTile::timer, 4, 0));
}

TEST_F(HeroGridTest, ResizeGripsStoreUnitsWithinTheSettledBound) {
  store(layoutOf({tileAt(HeroTile::quotes, 0, 0), tileAt(HeroTile::habits, 0, 500)}));
  HeroGrid& grid = showGrid(600, 400);
  testing::drainEvents();
  // The index selects the direction: in the drags below, grip 0 changes the width, grip 1 the
  // height and grip 2 both.
  const auto drag = [&](HeroTile tile, int grip, QPointF travel) {
    ResizeGrip* handle = grid.tileOf(tile)->grips().at(grip);
    sendMouse(handle, QEvent::MouseButtonPress, {5, 5});
    sendMouse(handle, QEvent::MouseMove, {5, 5}, travel);
    sendMouse(handle, QEvent::MouseButtonRelease, {5, 5}, travel);
    testing::drainEvents();
  };
  ASSERT_EQ(grid.tileOf(HeroTile::quotes)->grips().size(), 3);
  drag(HeroTile::quotes, 2, {30, 30});
  EXPECT_EQ(storedOf(HeroTile::quotes).w, 6);
  EXPECT_EQ(storedOf(HeroTile::quotes).h, 5);
  // Long travels stop at a bound: 2000 pixels down end at 24 units, and 5000 pixels to the right
  // further below at 8.
  drag(HeroTile::habits, 1, {500, 2000});
  EXPECT_EQ(storedOf(HeroTile::habits).h, 24);
  EXPECT_EQ(storedOf(HeroTile::habits).w, 6);
  drag(HeroTile::quotes, 0, {5000, 300});
  EXPECT_EQ(storedOf(HeroTile::quotes).w, 8);
  EXPECT_EQ(storedOf(HeroTile::quotes).h, 5);
}

TEST_F(HeroGridTest, RoomOpensAClosedDockOncePerGain) {
  store(layoutOf({tileAt(HeroTile::timer, 0, 0)}));
  auto& pane = container().read(topPaneHeightProvider);
  const UiMetrics& metrics = UiMetrics::desktop();
  pane.fitTo(metrics, 2000);
  const auto setPane = [&](double height) {
    // The pane accepts relative drags, so the wanted height is turned into a difference: from 280
    // to 300 is a drag by 20.
    pane.dragBy(metrics, height - pane.state(), 2000);
    testing::drainEvents();
  };
  setPane(280);
  showGrid(1328);
  testing::drainEvents();
  EXPECT_FALSE(container().read(heroDockOpenProvider));
  setPane(300);
  EXPECT_TRUE(container().read(heroDockOpenProvider));
  // After a manual close, growing from 300 to 340 is no new gain. The pane has to shrink to 280
  // first, and then 320 opens the dock again.
  container().set(heroDockOpenProvider, false);
  setPane(340);
  EXPECT_FALSE(container().read(heroDockOpenProvider));
  setPane(280);
  setPane(320);
  EXPECT_TRUE(container().read(heroDockOpenProvider));
}

TEST_F(HeroGridTest, TheCanvasTapClearsTheSelectionAndClosesTheDock) {
  store(layoutOf({tileAt(HeroTile::timer, 0, 0)}));
  HeroGrid& grid = showGrid(1328);
  testing::drainEvents();
  container().set(heroSelectedTileProvider, std::optional<HeroTile>(HeroTile::timer));
  container().set(heroDockOpenProvider, true);
  EXPECT_TRUE(grid.tileOf(HeroTile::timer)->showsRing());
  // The point 900, 200 lies on bare canvas, far from the timer at 0, 0; one tap there has both
  // effects.
  sendMouse(&grid, QEvent::MouseButtonPress, {900, 200});
  sendMouse(&grid, QEvent::MouseButtonRelease, {900, 200});
  EXPECT_EQ(container().read(heroSelectedTileProvider), std::nullopt);
  EXPECT_FALSE(container().read(heroDockOpenProvider));
}

TEST_F(HeroGridTest, SelectingATileScrollsItIntoView) {
  store(layoutOf({tileAt(HeroTile::timer, 0, 0), tileAt(HeroTile::level, 0, 1200)}));
  // Uses its own area with the default scroll bars, since the fixture's helper switches them off.
  QScrollArea area;
  area.setWidgetResizable(true);
  auto* grid = new HeroGrid(container());
  area.setWidget(grid);
  area.resize(800, 300);
  area.show();
  testing::drainEvents();
  EXPECT_EQ(area.verticalScrollBar()->value(), 0);
  container().set(heroSelectedTileProvider, std::optional<HeroTile>(HeroTile::level));
  testing::drainEvents();
  const int value = area.verticalScrollBar()->value();
  const int viewport = area.viewport()->height();
  // The tile is in view when its top is not above the scroll position and its bottom not below the
  // viewport's end.
  EXPECT_LE(value, 1200);
  EXPECT_GE(value + viewport, 1200 + grid->tileOf(HeroTile::level)->tileSize().height());
}

TEST(CanvasGridPainterTest, LinesEveryTwentyPixelsWithEveryFifthStronger) {
  const QList<CanvasGridPainter::Line> lines = CanvasGridPainter::linesFor(QSizeF(200, 40));
  // Both edges get a line: 200 / 20 + 1 = 11 vertical ones come first, then 40 / 20 + 1 = 3
  // horizontal ones, so index 13 is the horizontal line at 40.
  ASSERT_EQ(lines.size(), 11 + 3);
  EXPECT_EQ(lines[0], (CanvasGridPainter::Line{true, 0, 0.085, 0.9}));
  EXPECT_EQ(lines[1], (CanvasGridPainter::Line{true, 20, 0.035, 0.7}));
  EXPECT_EQ(lines[5], (CanvasGridPainter::Line{true, 100, 0.085, 0.9}));
  EXPECT_EQ(lines[9], (CanvasGridPainter::Line{true, 180, 0.035, 0.7}));
  EXPECT_EQ(lines[10], (CanvasGridPainter::Line{true, 200, 0.085, 0.9}));
  EXPECT_EQ(lines[13], (CanvasGridPainter::Line{false, 40, 0.035, 0.7}));
  // Without a width there are no lines at all, not even the horizontal ones the height would
  // allow.
  EXPECT_TRUE(CanvasGridPainter::linesFor(QSizeF(0, 40)).isEmpty());
}

TEST(MeasureSizeTest, ReportsOnlyChangesAndForgetsOnAnotherKind) {
  // The first size counts as a change because nothing is remembered yet. The last call repeats 160
  // by 86 but for another tile, so it is reported again.
  LastTileSize measure;
  EXPECT_TRUE(measure.changed(HeroTile::timer, {152, 86}));
  EXPECT_FALSE(measure.changed(HeroTile::timer, {152, 86}));
  EXPECT_TRUE(measure.changed(HeroTile::timer, {160, 86}));
  EXPECT_TRUE(measure.changed(HeroTile::level, {160, 86}));
}

}  // namespace
}  // namespace nolvex
