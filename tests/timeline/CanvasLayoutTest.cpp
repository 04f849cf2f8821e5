/*
 * Checks the layout of the whole timeline canvas, computed in one step from the pane size, the
 * metrics, the gutter state, the visible time range, the lanes and the tasks. Each test changes
 * some fixture members and calls layout() again, so no result carries over. Sizes are tested at
 * the exact pixel where a part appears or a limit takes over, for both desktop and touch metrics.
 */
#include <gtest/gtest.h>

#include "LayoutFixtures.h"
#include "TimelineTestSupport.h"
#include "models/timeline/CanvasLayout.h"
#include "models/timeline/ViewportFraming.h"
#include "theme/UiMetrics.h"

namespace nolvex {
namespace {

using std::chrono::hours;
using testing::lanes;
using testing::localAt;
using testing::ScopedTimeZone;
using testing::taskAt;

class CanvasLayoutTest : public ::testing::Test {
 protected:
  CanvasLayout layout() {
    return layoutCanvas(
        {size, metrics->timeline(), collapsed, viewport, &tracks, &tasks, now, {}, {}, {}, 0});
  }

  // Must stay above now and viewport: members are initialised in this order, and the time zone has
  // to be set before local times are built.
  ScopedTimeZone zone{"UTC"};
  Instant now = localAt(2025, 3, 5, 10);
  QSizeF size{1200, 400};
  const UiMetrics* metrics = &UiMetrics::desktop();
  bool collapsed = true;
  TimelineViewport viewport = framingOfNow(true, 1200, false, now);
  std::vector<Track> tracks = lanes(3);
  std::vector<TaskBlock> tasks;
};

TEST_F(CanvasLayoutTest, LanesFillThePaneOrLeaveRoomUnderTheLast) {
  size = {1200, 500};
  // The ruler takes 34 of the 500 pixels. Three lanes need only 3 * 58 + 34 = 208, so the lane
  // area fills the pane; twelve need 730 and exceed it.
  EXPECT_EQ(layout().laneAreaHeight, 466);
  tracks = lanes(12);
  EXPECT_EQ(layout().laneAreaHeight, 12 * 58 + 34);
  tracks.clear();
  EXPECT_EQ(layout().laneAreaHeight, 466);
}

TEST_F(CanvasLayoutTest, GutterWidthDecidesTheLaneAreaWidth) {
  // The gutter takes 22 pixels collapsed and 116 expanded on desktop, 26 and 72 on touch.
  EXPECT_EQ(layout().laneAreaWidth, 1178);
  collapsed = false;
  EXPECT_EQ(layout().laneAreaWidth, 1084);
  metrics = &UiMetrics::touchPreset();
  EXPECT_EQ(layout().laneAreaWidth, 1128);
  collapsed = true;
  EXPECT_EQ(layout().laneAreaWidth, 1174);
  size = {150, 400};
  collapsed = false;
  metrics = &UiMetrics::desktop();
  // An expanded gutter would leave only 150 - 116 = 34 pixels, so the minimum width of 100
  // applies.
  EXPECT_EQ(layout().laneAreaWidth, 100);
}

TEST_F(CanvasLayoutTest, NavigatorNeedsRoomUnderTheRuler) {
  // The limit depends on the metrics: 100 pixels of pane height are enough on desktop, while touch
  // needs 106.
  size = {1200, 100};
  EXPECT_TRUE(layout().navigatorShown);
  size = {1200, 99};
  EXPECT_FALSE(layout().navigatorShown);
  metrics = &UiMetrics::touchPreset();
  size = {1200, 105};
  EXPECT_FALSE(layout().navigatorShown);
  size = {1200, 106};
  EXPECT_TRUE(layout().navigatorShown);
}

TEST_F(CanvasLayoutTest, DensityStripShowsWhenADayIsNarrowerThan26Pixels) {
  tasks = {taskAt("a", now, now + hours(1))};
  EXPECT_FALSE(layout().densityShown);
  // A day has 86400 seconds, so this makes it 25.9 pixels wide, just under the limit.
  viewport.pixelsPerSecond = 25.9 / 86400;
  const CanvasLayout far = layout();
  EXPECT_TRUE(far.densityShown);
  ASSERT_EQ(far.density.size(), 1u);
  EXPECT_DOUBLE_EQ(far.density[0].glowTop, far.laneAreaHeight - 20);
}

// The scene a person checks in the harness picture, with the layout settled at the real width.
TEST_F(CanvasLayoutTest, ReferenceScene) {
  tasks = {taskAt("a", localAt(2025, 3, 5, 8), localAt(2025, 3, 5, 9, 30)),
           taskAt("b", localAt(2025, 3, 5, 11), localAt(2025, 3, 5, 13), "lane-1")};
  // The first layout is used only for its lane area width of 1178, which does not depend on the
  // time range. Framing with the fixture's 1200 would ignore the gutter.
  viewport = framingOfNow(true, layout().laneAreaWidth, false, now);
  const CanvasLayout scene = layout();

  // The playhead is measured from the lane area, so the gutter is added to get its place in the
  // pane.
  EXPECT_NEAR(scene.gutterWidth + scene.playhead.x, 385.2, 0.05);
  EXPECT_TRUE(scene.playhead.lineVisible);
  EXPECT_EQ(scene.ruler.step, (TickStep{TickUnit::hour, 6, 21600}));
  ASSERT_GE(scene.ruler.majors.size(), 4u);
  // Major ticks are six hours apart, and 1178 / 8 = 147.25, so the view spans 48 hours.
  EXPECT_NEAR(scene.ruler.majors[1].x - scene.ruler.majors[0].x, 147.25, 0.01);
  QStringList labels;
  for (const RulerTick& tick : scene.ruler.majors) labels << tick.label;
  // The tick at midnight shows the date instead of "00:00".
  for (const char* label : {"Mar 5", "06:00", "12:00", "18:00"}) {
    EXPECT_TRUE(labels.contains(label)) << label << " in " << labels.join(", ").toStdString();
  }
  EXPECT_EQ(scene.laneViewRect.top(), 34);
  EXPECT_EQ(scene.laneViewRect.left(), 22);
  ASSERT_EQ(scene.blocks.blocks.size(), 2u);
  EXPECT_EQ(scene.blocks.blocks[0].rect.height(), 52);
  EXPECT_EQ(scene.blocks.blocks[1].rect.top(), 61);
  EXPECT_DOUBLE_EQ(scene.pastShadeWidth, scene.playhead.x);
}

TEST_F(CanvasLayoutTest, PastShadingStopsAtTheEdgesOfTheView) {
  // With now left of the view the shade would be negative and is held at 0; with now far beyond
  // the right edge it is held at the view's width.
  viewport.viewStart = now + hours(1);
  EXPECT_EQ(layout().pastShadeWidth, 0);
  viewport.viewStart = now - hours(100);
  EXPECT_EQ(layout().pastShadeWidth, viewport.viewportWidth);
}

}  // namespace
}  // namespace nolvex
