/*
 * Checks the rules that decide what the top of the home screen shows and how tall it is, without
 * building a window. The height tests send pixel numbers through the static limits first, then
 * through a notifier that remembers the user's choice. The surface tests take the pure function
 * over a struct of inputs first, then the cells that feed it. The last tests cover tour requests
 * and moved anchors.
 */
#include <gtest/gtest.h>

#include "core/cells/Container.h"
#include "state/board/OpenBoard.h"
#include "state/shell/HomeSurfaceCells.h"
#include "state/shell/Selection.h"
#include "state/shell/TopPaneHeight.h"
#include "state/shell/TourCells.h"
#include "support/AppFixture.h"

namespace nolvex {
namespace {

using H = TopPaneHeightNotifier;

TEST(TopPaneHeightTest, BoundsAndDefaultsOfTheDesktopPreset) {
  const UiMetrics& m = UiMetrics::desktop();
  EXPECT_EQ(H::reserveFor(nullptr), 174);
  EXPECT_EQ(H::reserveFor(&m), 174);
  EXPECT_EQ(H::reserveFor(&UiMetrics::touchPreset()), 196);
  struct Row {
    double available, max, min, byDefault;
  };
  // The maximum is the available height less the 174 px reserve, never below 0: 830 - 174 = 656,
  // while 150 gives 0. The minimum of 200 gives way when the maximum is smaller, as at 300, where
  // it is 64. The default stays between the two: at 400 it sits on the minimum, at 300 on the
  // maximum of 126.
  for (const Row& row : {Row{830, 656, 200, 360}, Row{600, 426, 200, 270}, Row{400, 226, 200, 200},
                         Row{300, 126, 64, 126}, Row{150, 0, 0, 0}, Row{100, 0, 0, 0}}) {
    SCOPED_TRACE(row.available);
    EXPECT_EQ(H::maxFor(m, row.available), row.max);
    EXPECT_EQ(H::minFor(m, row.available), row.min);
    EXPECT_EQ(H::defaultFor(m, row.available), row.byDefault);
  }
}

TEST(TopPaneHeightTest, TheSettingsPanelTakesAtLeast84PercentWithoutStoringIt) {
  const UiMetrics& m = UiMetrics::desktop();
  struct Row {
    double height, available;
    bool settingsPanel;
    double shown;
  };
  // The 84 percent share ignores the usual maximum: at 300 the panel gets 252 although the maximum
  // there is 126. Without the panel the height is only clamped, so 900 becomes 656.
  for (const Row& row :
       {Row{200, 830, true, 0.84 * 830}, Row{200, 830, false, 200}, Row{900, 830, false, 656},
        Row{150, 300, true, 252}, Row{150, 300, false, 126}}) {
    SCOPED_TRACE(row.height);
    EXPECT_DOUBLE_EQ(H::shownFor(m, row.height, row.available, row.settingsPanel), row.shown);
  }
}

TEST(TopPaneHeightTest, FittingDraggingSnappingAndCompact) {
  const UiMetrics& m = UiMetrics::desktop();
  H heights;
  int changes = 0;
  QObject::connect(&heights, &H::changed, [&] { ++changes; });
  heights.fitTo(m, 830);
  EXPECT_EQ(heights.state(), 360);
  EXPECT_EQ(changes, 0);  // already there: no change published
  // No height has been chosen yet, so the default for the new window applies. Clamping alone would
  // have left 360, which is under the maximum of 426.
  heights.fitTo(m, 600);
  EXPECT_EQ(heights.state(), 270);

  heights.fitTo(m, 830);
  // Half is 830 / 2 = 415. The first snap starts at 360 and goes there; the second starts at half
  // and goes on to the maximum.
  heights.snapToHalf(830, m);
  EXPECT_EQ(heights.state(), 415);
  heights.snapToHalf(830, m);
  EXPECT_EQ(heights.state(), 656);

  heights.dragBy(m, 500, 830);
  EXPECT_EQ(heights.state(), 656);  // stops at the maximum
  // The overshoot of the drag before was dropped, not saved up: 656 - 156 = 500.
  heights.dragBy(m, -156, 830);
  EXPECT_EQ(heights.state(), 500);
  heights.fitTo(m, 600);  // the window shrinks: the choice is clamped
  EXPECT_EQ(heights.state(), 426);
  heights.fitTo(m, 830);  // and returns when it grows again
  EXPECT_EQ(heights.state(), 500);

  EXPECT_EQ(heights.setCompact(), 280);
  EXPECT_EQ(heights.state(), 280);
  heights.fitTo(m, 300);
  EXPECT_EQ(heights.state(), 126);
}

TEST(ActiveSurfaceTest, PriorityOverAllInputs) {
  struct Row {
    SurfaceInputs in;
    ActiveSurface expected;
  };
  // Starting with everything on, the copies switch off one winner after another, so the rows spell
  // out the priority. `single` is a side branch: one selected id gives Inspector, two give
  // MultiSelect.
  const SurfaceInputs all{true, true, true, true, 2, true};
  SurfaceInputs noSettings = all;
  noSettings.settingsOpen = false;
  SurfaceInputs noInspector = noSettings;
  noInspector.bottomInspectorSet = false;
  SurfaceInputs noGame = noInspector;
  noGame.gameHubOpen = false;
  SurfaceInputs noCanvas = noGame;
  noCanvas.canvasOpen = false;
  SurfaceInputs single = noCanvas;
  single.selectedCount = 1;
  SurfaceInputs none = noCanvas;
  none.selectedCount = 0;
  SurfaceInputs nothing = none;
  nothing.moodboardOpen = false;
  for (const Row& row :
       {Row{all, ActiveSurface::Settings}, Row{noSettings, ActiveSurface::BottomInspector},
        Row{noInspector, ActiveSurface::Game}, Row{noGame, ActiveSurface::Canvas},
        Row{single, ActiveSurface::Inspector}, Row{noCanvas, ActiveSurface::MultiSelect},
        Row{none, ActiveSurface::Board}, Row{nothing, ActiveSurface::Hero}}) {
    EXPECT_EQ(activeSurfaceFor(row.in), row.expected)
        << kActiveSurfaceNames.nameOf(row.expected).toStdString();
  }
}

class SurfaceCellsTest : public testing::AppFixture {};

TEST_F(SurfaceCellsTest, FollowsItsInputCells) {
  auto& c = container();
  EXPECT_EQ(c.read(activeSurfaceProvider), ActiveSurface::Hero);
  c.set(moodboardOpenProvider, true);
  EXPECT_TRUE(c.read(boardIsOnScreenProvider));
  c.read(selectionProvider).selectMany({"a", "b"});
  EXPECT_EQ(c.read(activeSurfaceProvider), ActiveSurface::MultiSelect);
  // The moodboard cell is still true here; the selection outranks it, so open does not mean on
  // screen.
  EXPECT_FALSE(c.read(boardIsOnScreenProvider));
  c.read(selectionProvider).selectOnly("a");
  EXPECT_EQ(c.read(activeSurfaceProvider), ActiveSurface::Inspector);
  c.set(gameHubOpenProvider, true);
  EXPECT_TRUE(c.read(gameIsOnScreenProvider));
  c.set(settingsOpenProvider, true);
  EXPECT_EQ(c.read(activeSurfaceProvider), ActiveSurface::Settings);
}

TEST_F(SurfaceCellsTest, OpeningABoardNamesItsTaskAndShowsTheMoodboard) {
  auto& c = container();
  openBoard(c, QString("t1"));
  EXPECT_EQ(c.read(openBoardBlockProvider), std::optional<QString>("t1"));
  EXPECT_TRUE(c.read(boardIsOnScreenProvider));
  openBoard(c);
  EXPECT_EQ(c.read(openBoardBlockProvider), std::nullopt);
  EXPECT_TRUE(c.read(moodboardOpenProvider));
}

TEST_F(SurfaceCellsTest, EachTourRequestChangesTheCounter) {
  auto& c = container();
  EXPECT_EQ(c.read(proTourRequestProvider), 0);
  startProTour(c);
  startProTour(c);
  EXPECT_EQ(c.read(proTourRequestProvider), 2);
}

TEST(TourAnchorRuleTest, HalfAPixelIsTheThreshold) {
  const QRectF last(10, 10, 100, 50);
  EXPECT_TRUE(anchorMoved(std::nullopt, last));
  EXPECT_FALSE(anchorMoved(last, last.translated(0.3, 0)));
  EXPECT_TRUE(anchorMoved(last, last.translated(0.6, 0)));
  EXPECT_FALSE(anchorMoved(last, QRectF(10, 10, 100.4, 50.4)));
  // A growth of exactly 0.5 counts as a move, and size is compared as well as position.
  EXPECT_TRUE(anchorMoved(last, QRectF(10, 10, 100, 50.5)));
}

}  // namespace
}  // namespace nolvex
