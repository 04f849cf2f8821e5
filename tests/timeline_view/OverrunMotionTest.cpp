// The overrun overlay breathes on the frame ticker while motion is on, and the ticker stays still
// while nothing moves.

#include <QImage>

#include "ViewFixture.h"
#include "core/motion/MotionCells.h"
#include "data/AppDatabase.h"
#include "state/timeline/TimelineViewportNotifier.h"
#include "support/TaskRows.h"
#include "theme/BundledFonts.h"
#include "widgets/timeline/TimelineCanvas.h"

namespace nolvex::testing {
namespace {

using std::chrono::milliseconds;

class OverrunMotionTest : public ViewFixture {
 protected:
  OverrunMotionTest() {
    registerBundledFonts();
    clock().set(QDateTime(QDate(2025, 3, 5), QTime(10, 0)));
    addLane("default", 0);
  }

  QImage render() {
    QImage image(canvas_.size(), QImage::Format_ARGB32_Premultiplied);
    for (int pass = 0; pass < 3; ++pass) {
      image.fill(Qt::black);
      canvas_.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
      drainEvents();
    }
    return image;
  }
  FrameTicker& ticker() { return *container().read(frameTickerProvider); }
  void show() {
    canvas_.resize(1200, 400);
    canvas_.show();
    render();
    // Two hours across the view, so the overrun is wide enough to sample.
    container()
        .read(timelineViewportProvider)
        .setVisibleRange(instantFrom(QDateTime(QDate(2025, 3, 5), QTime(8, 50))),
                         instantFrom(QDateTime(QDate(2025, 3, 5), QTime(10, 50))));
    render();
  }

  TimelineCanvas canvas_{container()};
};

TEST_F(OverrunMotionTest, AnIdleTimelineAsksForNoFrames) {
  container().set(motionEnabledProvider, true);
  addTask("later", "default", QDateTime(QDate(2025, 3, 5), QTime(11, 0)),
          QDateTime(QDate(2025, 3, 5), QTime(12, 0)));
  show();
  EXPECT_FALSE(ticker().running());
}

TEST_F(OverrunMotionTest, ARunningTaskPastItsEndBreathesWhileMotionIsOn) {
  container().set(motionEnabledProvider, true);
  // A task that must happen runs on past its planned end.
  TaskBlocksCompanion late =
      plannedTaskRow("late", "default", QDateTime(QDate(2025, 3, 5), QTime(9, 0)),
                     QDateTime(QDate(2025, 3, 5), QTime(9, 45)));
  late.state = QStringLiteral("active");
  late.priority = QStringLiteral("anyhow");
  ASSERT_TRUE(db().insert(late).ok());
  show();
  const auto& blocks = canvas_.lastLayout().blocks.blocks;
  ASSERT_EQ(blocks.size(), 1u);
  ASSERT_TRUE(blocks[0].realEndWidth.has_value());
  EXPECT_TRUE(ticker().running());

  const CanvasLayout& layout = canvas_.lastLayout();
  const QRectF block = blocks[0].rect.translated(layout.laneViewRect.topLeft());
  const QPoint inside(
      static_cast<int>(block.left() + (*blocks[0].realEndWidth + block.width()) / 2),
      static_cast<int>(block.center().y()));
  const QRgb calm = render().pixel(inside);
  frames().run(milliseconds(1100));  // the top of the breath
  const QRgb full = render().pixel(inside);
  EXPECT_NE(calm, full);
  EXPECT_TRUE(ticker().running());

  // Motion off: the overlay rests at the top of its breath and the frames stop.
  container().set(motionEnabledProvider, false);
  const QRgb still = render().pixel(inside);
  EXPECT_EQ(still, full);
  EXPECT_FALSE(ticker().running());
}

}  // namespace
}  // namespace nolvex::testing
