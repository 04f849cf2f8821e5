// The canvas end to end: cells → layout → pixels, in the reference scene of the timeline.

#include <QImage>

#include "ViewFixture.h"
#include "state/timeline/TimelineModeCells.h"
#include "state/timeline/TimelineViewportNotifier.h"
#include "theme/BundledFonts.h"
#include "widgets/timeline/TimelineCanvas.h"

namespace nolvex::testing {
namespace {

// Local 2025-03-05 10:00 (CTest runs with TZ=UTC), canvas 1200 × 400, gutter collapsed.
class CanvasSceneTest : public ViewFixture {
 protected:
  CanvasSceneTest() {
    registerBundledFonts();
    clock().set(QDateTime(QDate(2025, 3, 5), QTime(10, 0)));
    addLane("default", 0);
    addLane("lane-2", 1);
    addLane("lane-3", 2);
    addTask("morning", "default", QDateTime(QDate(2025, 3, 5), QTime(8, 0)),
            QDateTime(QDate(2025, 3, 5), QTime(9, 30)));
    addTask("later", "lane-2", QDateTime(QDate(2025, 3, 5), QTime(13, 0)),
            QDateTime(QDate(2025, 3, 5), QTime(15, 0)));
    addMarker("ping", QDateTime(QDate(2025, 3, 5), QTime(14, 0)));
  }

  // The first frame is drawn at the viewport's previous width; the next one settles.
  QImage renderSettled(TimelineCanvas& canvas) {
    QImage image(canvas.size(), QImage::Format_ARGB32_Premultiplied);
    for (int pass = 0; pass < 3; ++pass) {
      image.fill(Qt::black);
      canvas.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
      drainEvents();
    }
    return image;
  }
};

TEST_F(CanvasSceneTest, ReferenceSceneGeometry) {
  TimelineCanvas canvas(container());
  canvas.resize(1200, 400);
  renderSettled(canvas);
  const CanvasLayout& layout = canvas.lastLayout();

  EXPECT_EQ(container().read(timelineViewportProvider).state().viewportWidth, 1178);
  EXPECT_NEAR(layout.gutterWidth + layout.playhead.x, 385.2, 0.05);
  ASSERT_GE(layout.ruler.majors.size(), 4u);
  EXPECT_NEAR(layout.ruler.majors[1].x - layout.ruler.majors[0].x, 147.25, 0.01);
  QStringList labels;
  for (const RulerTick& tick : layout.ruler.majors) labels << tick.label;
  for (const char* label : {"Mar 5", "06:00", "12:00", "18:00"}) {
    EXPECT_TRUE(labels.contains(QString::fromLatin1(label))) << label;
  }
  EXPECT_EQ(layout.laneViewRect.top(), 34);
  ASSERT_EQ(layout.bands.bands.size(), 3u);
  ASSERT_EQ(layout.blocks.blocks.size(), 2u);
  EXPECT_EQ(layout.blocks.blocks[0].rect.height(), 52);
  EXPECT_DOUBLE_EQ(layout.pastShadeWidth, layout.playhead.x);
}

TEST_F(CanvasSceneTest, PixelsShowPlayheadPastShadeAndBlocks) {
  TimelineCanvas canvas(container());
  canvas.resize(1200, 400);
  const QImage image = renderSettled(canvas);
  const CanvasLayout& layout = canvas.lastLayout();
  const TarpinColors& colors = TarpinColors::darkDefault();

  const int playheadX = static_cast<int>(layout.gutterWidth + layout.playhead.x);
  EXPECT_EQ(image.pixel(playheadX, 300) & 0xFFFFFF, colors.playhead & 0xFFFFFF);

  // Empty lane area of the third lane: darker in the past than in the future.
  const int y = static_cast<int>(34 + 2 * 58 + 29);
  EXPECT_LT(qGray(image.pixel(playheadX - 150, y)), qGray(image.pixel(playheadX + 150, y)));

  // Inside the later block the pixel is tinted by the task colour (blue dominates).
  const QRectF later = layout.blocks.blocks[1].rect.translated(layout.gutterWidth, 34);
  const QRgb inside =
      image.pixel(static_cast<int>(later.center().x()), static_cast<int>(later.bottom() - 6));
  EXPECT_GT(qBlue(inside), qRed(inside));
}

TEST_F(CanvasSceneTest, FollowsTheViewportIntoAnotherRange) {
  TimelineCanvas canvas(container());
  canvas.resize(1200, 400);
  renderSettled(canvas);
  ASSERT_EQ(canvas.lastBlocks().size(), 2u);
  container().read(timelineViewportProvider).panByDuration(std::chrono::hours(24 * 400));
  renderSettled(canvas);
  EXPECT_TRUE(canvas.lastBlocks().empty());
  EXPECT_TRUE(canvas.lastLayout().blocks.blocks.empty());
}

}  // namespace
}  // namespace nolvex::testing
