// Which cached layers of a frame are painted afresh when their inputs change.

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>

#include "models/timeline/ViewportFraming.h"
#include "support/ImageDifference.h"
#include "theme/ColorMath.h"
#include "theme/UiMetrics.h"
#include "widgets/timeline/DraftingGridPainter.h"
#include "widgets/timeline/TimelineFramePainter.h"

namespace nolvex {
namespace {

// Checks that TimelineFramePainter reuses what it has kept between frames without ever showing
// something stale. Scene owns the inputs of a frame: relayout() turns lanes, tasks, viewport and
// time into a layout, and paint() draws that layout with the current faces, colours and pack. Some
// tests read the painter's render counters after a change; others compare its image with that of a
// second painter that keeps nothing, is new, or draws hidden parts too. A change of tasks or
// viewport needs relayout() before the next paint(), while colours, pack and faces are read at
// paint time.
struct Scene {
  std::vector<Track> lanes;
  std::vector<TaskBlock> tasks;
  // Runs parallel to tasks: a placed block's taskIndex is used as an index here, so both vectors
  // must grow and be cleared together.
  std::vector<BlockFace> faces;
  TimelineViewport viewport;
  Instant now;
  CanvasLayout layout;
  TarpinColors colors = TarpinColors::darkDefault();
  ThemePack pack;

  // Places 20 one-hour tasks, one every second day from day -20 to day 18. The zoom is replaced
  // after framing while viewStart stays, so tests that need the present in view set viewStart
  // themselves.
  explicit Scene(double pixelsPerSecond) {
    Track lane;
    lane.id = "default";
    lanes.push_back(lane);
    now = instantFrom(QDateTime(QDate(2025, 3, 5), QTime(10, 0), Qt::UTC));
    viewport = framingOfNow(true, 1000, false, now);
    viewport.pixelsPerSecond = pixelsPerSecond;
    for (int day = -20; day < 20; day += 2) addTask(day, "upcoming");
    relayout();
  }
  // The id comes from the number of tasks so far, which keeps ids distinct as long as tasks are
  // only added. The layout is left as it was; callers run relayout() afterwards.
  void addTask(int day, const char* state) {
    TaskBlock task;
    task.id = QStringLiteral("t%1").arg(tasks.size());
    task.start = toLocalDateTime(now + std::chrono::hours(24 * day));
    task.end = task.start.addSecs(3600);
    task.trackId = "default";
    task.state = QString::fromLatin1(state);
    tasks.push_back(task);
    faces.push_back(blockFaceOf(task));
  }
  // The canvas is 22 px wider than the 1000 px given to the framing, which leaves room for the
  // gutter column.
  void relayout() {
    layout = layoutCanvas({{1022, 300},
                           UiMetrics::desktop().timeline(),
                           true,
                           viewport,
                           &lanes,
                           &tasks,
                           now,
                           {},
                           {},
                           {},
                           0});
  }
  // The painter belongs to the caller, so its kept layers and counters carry over from one call to
  // the next. The frame merely points into the scene, and either id set may be left null.
  QImage paint(TimelineFramePainter& painter, const QSet<QString>* unsealedIds = nullptr,
               const QSet<QString>* boardOwnerIds = nullptr) {
    QImage image(1022, 300, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined contents; without the fill, comparing two frames could compare
    // leftover memory.
    image.fill(Qt::black);
    QPainter p(&image);
    TimelineFrame frame;
    frame.layout = &layout;
    frame.viewport = viewport;
    frame.faces = &faces;
    frame.colors = &colors;
    frame.pack = &pack;
    frame.now = now;
    frame.unsealedIds = unsealedIds;
    frame.boardOwnerIds = boardOwnerIds;
    painter.paint(p, {1022, 300}, frame, 1.0);
    return image;
  }
};

constexpr double kFarZoom = 10.0 / 86400;  // a day is 10 px wide: the density strip shows

TEST(FrameLayersTest, DensityStripRepaintsOnCountsAndOnEitherColour) {
  Scene scene(kFarZoom);
  // Were the strip hidden at this zoom, the counter would say nothing about its inputs.
  ASSERT_TRUE(scene.layout.densityShown);
  TimelineFramePainter painter;
  scene.paint(painter);
  scene.paint(painter);
  EXPECT_EQ(painter.densityRenders(), 1);

  // One more task on a day that already has one: same number of days, new counts.
  scene.addTask(0, "completed");
  // The new task joins the one already on day 0, so that day goes from one task to two. The strip
  // sees this only through a new layout.
  scene.relayout();
  scene.paint(painter);
  EXPECT_EQ(painter.densityRenders(), 2);

  scene.colors.success = 0xFF00FF00;
  scene.paint(painter);
  EXPECT_EQ(painter.densityRenders(), 3);
}

TEST(FrameLayersTest, RulerRepaintsOnItsColoursAndOnMovesOnly) {
  Scene scene(70.0 / 3600);
  TimelineFramePainter painter;
  scene.paint(painter);
  scene.paint(painter);
  EXPECT_EQ(painter.rulerRenders(), 1);

  scene.colors.textSecondary = 0xFFFF0000;
  scene.paint(painter);
  EXPECT_EQ(painter.rulerRenders(), 2);
  scene.colors.border = 0xFF00FF00;
  scene.paint(painter);
  EXPECT_EQ(painter.rulerRenders(), 3);

  // At 70 px an hour one minute is about 1.17 px, so even a shift this small must give a new
  // ruler.
  scene.viewport.viewStart += std::chrono::minutes(1);
  scene.relayout();
  scene.paint(painter);
  EXPECT_EQ(painter.rulerRenders(), 4);
}

// One painter draws both frames. If the lines were kept in their first colour, the second image
// would still be blue.
TEST(FrameLayersTest, GridlinesTakeTheGridColourOfEachFrame) {
  Scene scene(70.0 / 3600);
  TimelineFramePainter painter;
  ASSERT_FALSE(scene.layout.ruler.gridXs.empty());
  // Grid positions count from the right edge of the gutter, so its width is added to reach an
  // image column.
  const int x = static_cast<int>(scene.layout.gutterWidth + scene.layout.ruler.gridXs.back());
  const int y = 250;  // below the one lane, where only grids lie
  scene.colors.grid = 0xFF0000FF;
  const QRgb blue = scene.paint(painter).pixel(x, y);
  scene.colors.grid = 0xFFFF0000;
  const QRgb red = scene.paint(painter).pixel(x, y);
  // Asking only which channel dominates keeps the check independent of how strongly the line mixes
  // with the layers under it.
  EXPECT_GT(qBlue(blue), qRed(blue));
  EXPECT_GT(qRed(red), qBlue(red));
}

// The move by one minute must leave the counter at 1, since the backdrop does not depend on the
// viewport.
TEST(FrameLayersTest, BackdropRepaintsOnItsColoursOnlyAndLooksAsIfDrawnDirectly) {
  Scene scene(70.0 / 3600);
  TimelineFramePainter painter;
  const QImage first = scene.paint(painter);
  scene.viewport.viewStart += std::chrono::minutes(1);
  scene.relayout();
  scene.paint(painter);
  EXPECT_EQ(painter.backdropRenders(), 1);

  // The gutter column shows only the backdrop and its grid: a major and a minor line, and a square.
  QImage direct(1022, 300, QImage::Format_ARGB32_Premultiplied);
  // The same black ground as in Scene::paint(), because the translucent background lets it show
  // through.
  direct.fill(Qt::black);
  {
    QPainter p(&direct);
    p.fillRect(QRectF(0, 0, 1022, 300), withAlphaF(scene.colors.background, 0.62));
    paintDraftingGrid(p, {1022, 300}, scene.colors.grid, scene.colors.gridMajor);
  }
  for (const QPoint at : {QPoint(0, 290), QPoint(16, 290), QPoint(8, 290)}) {
    const QRgb cached = first.pixel(at);
    const QRgb drawn = direct.pixel(at);
    // One step of difference is allowed: going through a kept layer can round a channel
    // differently from drawing straight onto the image.
    EXPECT_NEAR(qRed(cached), qRed(drawn), 1) << at.x();
    EXPECT_NEAR(qGreen(cached), qGreen(drawn), 1) << at.x();
    EXPECT_NEAR(qBlue(cached), qBlue(drawn), 1) << at.x();
  }

  scene.colors.gridMajor = 0xFFFF0000;
  scene.paint(painter);
  EXPECT_EQ(painter.backdropRenders(), 2);
  scene.colors.background = 0xFF102030;
  scene.paint(painter);
  EXPECT_EQ(painter.backdropRenders(), 3);
}

// At 900 px an hour a minute is 15 px, so the blocks, 4 to 19 minutes long, are 60 to 285 px wide
// at the first step. That mixes titles with ample room and titles with little.
TEST(FrameLayersTest, AFrameOfAZoomLooksAsIfEveryBlockWereDrawnAfresh) {
  Scene scene(900.0 / 3600);
  scene.viewport.viewStart = scene.now - std::chrono::hours(1);
  const char* titles[] = {"Write the quarterly letter",     "Call Ava", "Taxes",
                          "Outline the chapter on kerning", "Run",      "Plan the garden beds"};
  scene.tasks.clear();
  scene.faces.clear();
  for (int i = 0; i < 6; ++i) {
    TaskBlock task;
    task.id = QStringLiteral("z%1").arg(i);
    task.start = toLocalDateTime(scene.now + std::chrono::minutes(12 * i - 30));
    task.end = task.start.addSecs(60 * (4 + 3 * i));
    task.trackId = "default";
    task.state = QStringLiteral("upcoming");
    task.title = QString::fromLatin1(titles[i]);
    scene.tasks.push_back(task);
    scene.faces.push_back(blockFaceOf(task));
  }
  TimelineFramePainter kept;
  // Steps of a continuous zoom, in and back out: kept texts and block parts are reused from
  // step to step, and every frame matches one drawn without anything kept.
  std::vector<double> zooms;
  // Twelve steps of 3 percent lead from 900 to about 1246 px an hour. The way back revisits steps
  // 10, 7, 4 and 1, so parts kept on the way in meet zooms they have already served.
  for (int step = 0; step < 12; ++step) zooms.push_back(900.0 / 3600 * std::pow(1.03, step));
  for (int step = 10; step >= 0; step -= 3) zooms.push_back(900.0 / 3600 * std::pow(1.03, step));
  for (const double zoom : zooms) {
    scene.viewport.pixelsPerSecond = zoom;
    scene.relayout();
    // Made anew for every zoom and told to keep nothing, so no earlier step can influence the
    // reference.
    TimelineFramePainter reference(false);
    EXPECT_LE(largestChannelDifference(scene.paint(kept), scene.paint(reference)), 3)
        << "at " << zoom * 3600 << " px an hour";
  }
  // Without any kept block bodies the comparison above would pass without testing reuse at all.
  EXPECT_GT(kept.blockBodies().size(), 0);
}

TEST(FrameLayersTest, OverlappingBlocksLookTheSameWithTheirHiddenPartsLeftOut) {
  Scene scene(900.0 / 3600);
  scene.viewport.viewStart = scene.now - std::chrono::hours(1);
  scene.tasks.clear();
  scene.faces.clear();
  // Blocks a few minutes apart, each under the next ones, some past due, one completed.
  for (int i = 0; i < 40; ++i) {
    TaskBlock task;
    task.id = QStringLiteral("o%1").arg(i);
    task.start = toLocalDateTime(scene.now + std::chrono::minutes(3 * i - 50));
    // Blocks last 40 to 46 minutes and start 3 minutes apart, so each one with enough successors
    // lies under more than a dozen of them.
    task.end = task.start.addSecs(60 * (40 + i % 7));
    task.trackId = "default";
    // Picks tasks 4, 13, 22 and 31, so completed blocks lie between upcoming ones.
    task.state = QString::fromLatin1(i % 9 == 4 ? "completed" : "upcoming");
    task.title = QStringLiteral("Overlapping task %1").arg(i);
    task.colorValue = TarpinColors::darkDefault().taskColors[i % 8];
    scene.tasks.push_back(task);
    scene.faces.push_back(blockFaceOf(task));
  }
  // Set on the faces directly, so two blocks in the pile carry extra marks without the rows having
  // to produce them.
  scene.faces[17].priorityColor = 0xFFEF4A6E;
  scene.faces[23].highFocus = true;
  const BlockVisualStyle styles[] = {BlockVisualStyle::classic,     BlockVisualStyle::frostedGlass,
                                     BlockVisualStyle::neonCyber,   BlockVisualStyle::kawaiiCandy,
                                     BlockVisualStyle::cozyPaper,   BlockVisualStyle::retroArcade,
                                     BlockVisualStyle::brushedMetal};
  for (const BlockVisualStyle style : styles) {
    scene.pack.blockStyle = style;
    TimelineFramePainter leavingOut;
    // This painter also keeps parts between frames, but draws what later blocks hide. Leaving out
    // is thus the one difference between the two, and the images must be equal to the pixel.
    TimelineFramePainter drawingAll(true, true);
    // Zoom steps in and out, then a pan by whole and by part pixels.
    std::vector<std::pair<double, int>> steps;
    for (int step = 0; step < 8; ++step) steps.emplace_back(std::pow(1.07, step), 0);
    for (int step = 6; step >= 0; step -= 2) steps.emplace_back(std::pow(1.07, step), 0);
    // At 900 px an hour a second is 0.25 px: the 4-second pans move by exactly 1 px, the 17-second
    // pan by 4.25 px.
    for (const int seconds : {4, 4, 17}) steps.emplace_back(1.0, seconds);
    for (const auto& [zoom, seconds] : steps) {
      scene.viewport.pixelsPerSecond = 900.0 / 3600 * zoom;
      // The shifts add up across styles, 25 seconds for each, as viewStart is not set back.
      scene.viewport.viewStart += std::chrono::seconds(seconds);
      scene.relayout();
      EXPECT_EQ(scene.paint(leavingOut), scene.paint(drawingAll))
          << "style " << static_cast<int>(style) << " at " << zoom * 900 << " px an hour";
    }
  }
}

TEST(FrameLayersTest, KeptBlockPalettesFollowTheColourSetThePackAndEachBlocksColour) {
  // Palettes are kept from frame to frame; after each change a frame must look exactly as one
  // painted by a painter that kept nothing from before.
  Scene scene(900.0 / 3600);
  scene.viewport.viewStart = scene.now - std::chrono::hours(1);
  scene.tasks.clear();
  scene.faces.clear();
  for (int i = 0; i < 8; ++i) {
    TaskBlock task;
    task.id = QStringLiteral("p%1").arg(i);
    task.start = toLocalDateTime(scene.now + std::chrono::minutes(10 * i - 40));
    task.end = task.start.addSecs(60 * 25);
    task.trackId = "default";
    task.state = QString::fromLatin1(i % 3 == 1 ? "completed" : "upcoming");
    task.title = QStringLiteral("Palette %1").arg(i);
    task.colorValue = TarpinColors::darkDefault().taskColors[i % 8];
    scene.tasks.push_back(task);
    scene.faces.push_back(blockFaceOf(task));
  }
  // One layout serves the whole test, because none of the changes below touches tasks, viewport or
  // time.
  scene.relayout();
  struct Change {
    const char* name;
    std::function<void(Scene&)> apply;
  };
  // Changes pile up in this order. The last one brings back the first colour set while the new
  // block colour and pack style stay, so a palette kept from the beginning would be wrong again.
  // Block 3 is an upcoming one, and live blocks are those whose own colour decides the hue.
  const Change changes[] = {
      {"nothing", [](Scene&) {}},
      {"light colour set", [](Scene& s) { s.colors.brightness = Brightness::light; }},
      {"a block's colour", [](Scene& s) { s.faces[3].color = 0xFF00B3A4; }},
      {"another pack style", [](Scene& s) { s.pack.blockStyle = BlockVisualStyle::cozyPaper; }},
      {"dark again", [](Scene& s) { s.colors = TarpinColors::darkDefault(); }},
  };
  TimelineFramePainter kept;
  for (const Change& change : changes) {
    change.apply(scene);
    TimelineFramePainter fresh;
    EXPECT_EQ(scene.paint(kept), scene.paint(fresh)) << change.name;
  }
}

TEST(FrameLayersTest, SealedTasksShowOnlyTheirLockUntilOpenedAndBoardOwnersTheirBadge) {
  Scene scene(70.0 / 3600);
  scene.viewport.viewStart = scene.now - std::chrono::hours(1);  // the task at now is in view
  scene.relayout();
  const auto& blocks = scene.layout.blocks.blocks;
  const double width = scene.viewport.viewportWidth;
  // At 70 px an hour the task at the present covers 70 to 140 px, and its neighbours are two days
  // away, so it is the one block wholly in view.
  const auto inView = std::find_if(blocks.begin(), blocks.end(), [&](const PlacedBlock& b) {
    return b.rect.left() >= 0 && b.rect.right() <= width;
  });
  ASSERT_NE(inView, blocks.end());
  TimelineFramePainter painter;
  const QImage plain = scene.paint(painter);
  // A reference into the scene, so each change reaches the next paint() without a new layout.
  BlockFace& face = scene.faces[inView->taskIndex];
  face.sealedFrom = toLocalDateTime(scene.now + std::chrono::minutes(1));
  EXPECT_EQ(scene.paint(painter), plain);  // the seal takes hold a minute from now
  // A seal starting exactly now already holds.
  face.sealedFrom = toLocalDateTime(scene.now);
  EXPECT_NE(scene.paint(painter), plain);
  const QSet<QString> opened{face.id};
  EXPECT_EQ(scene.paint(painter, &opened), plain);

  // A task with a board of its own carries the board badge.
  face.sealedFrom.reset();
  const QSet<QString> others{QStringLiteral("elsewhere")};
  EXPECT_EQ(scene.paint(painter, nullptr, &others), plain);
  const QSet<QString> owners{face.id};
  EXPECT_NE(scene.paint(painter, nullptr, &owners), plain);
}

}  // namespace
}  // namespace nolvex
