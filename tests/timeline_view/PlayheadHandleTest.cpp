// The playhead's teardrop on the ruler: a press shows the precise time, a tap opens and closes
// the clock pill, a long press does nothing; its tooltip, its pointer, and the motion of the
// teardrop and the pill on the frame ticker.

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QMouseEvent>
#include <QStyleHints>

#include "ViewFixture.h"
#include "core/motion/MotionCells.h"
#include "state/timeline/TimelineClock.h"
#include "state/timeline/TimelineModeCells.h"
#include "theme/BundledFonts.h"
#include "widgets/common/TooltipFilter.h"
#include "widgets/timeline/TimelineCanvas.h"

namespace nolvex::testing {
namespace {

using std::chrono::milliseconds;

class PlayheadHandleTest : public ViewFixture {
 protected:
  PlayheadHandleTest() {
    registerBundledFonts();
    clock().set(QDateTime(QDate(2025, 3, 5), QTime(10, 0, 7)));
    addLane("default", 0);
    canvas_.resize(1200, 400);
    render();
  }

  void render() {
    QImage image(canvas_.size(), QImage::Format_ARGB32_Premultiplied);
    for (int pass = 0; pass < 3; ++pass) {
      canvas_.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
      drainEvents();
    }
  }
  QPointF handleCentre() const {
    return canvas_.lastLayout().playhead.handleHitBox.center() +
           QPointF(canvas_.lastLayout().gutterWidth, 0);
  }
  void mouse(QEvent::Type type, QPointF at, quint64 time) {
    const Qt::MouseButtons buttons =
        type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(Qt::LeftButton);
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, at, canvas_.mapToGlobal(at), button, buttons, Qt::NoModifier);
    event.setTimestamp(time);
    QCoreApplication::sendEvent(&canvas_, &event);
    drainEvents();
  }
  // The pointer moves with no button down.
  void hover(QPointF at, quint64 time) {
    QMouseEvent event(QEvent::MouseMove, at, canvas_.mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                      Qt::NoModifier);
    event.setTimestamp(time);
    QCoreApplication::sendEvent(&canvas_, &event);
  }
  void tap(QPointF at, quint64 time = 1000) {
    mouse(QEvent::MouseButtonPress, at, time);
    mouse(QEvent::MouseButtonRelease, at, time + 90);
  }
  bool open() { return container().read(playheadOpenProvider); }
  bool held() { return container().read(playheadHeldProvider); }
  PillLook pill() {
    render();
    return canvas_.playheadMotion().pill(frames().now());
  }
  FrameTicker& ticker() { return *container().read(frameTickerProvider); }

  TimelineCanvas canvas_{container()};
};

TEST_F(PlayheadHandleTest, ATapOpensAndClosesTheClockPill) {
  EXPECT_FALSE(pill().shown);
  tap(handleCentre());
  EXPECT_TRUE(open());
  EXPECT_FALSE(held());
  EXPECT_EQ(pill().incoming.text, QStringLiteral("10:00:07"));
  tap(handleCentre(), 5000);
  EXPECT_FALSE(open());
  EXPECT_FALSE(pill().shown);

  // Beside the teardrop the ruler takes no tap.
  tap(handleCentre() + QPointF(60, 0), 9000);
  EXPECT_FALSE(open());
}

TEST_F(PlayheadHandleTest, APressShowsThePreciseTimeUntilThePointerGoesUpAnywhere) {
  mouse(QEvent::MouseButtonPress, handleCentre(), 1000);
  EXPECT_TRUE(held());
  EXPECT_EQ(pill().incoming.text, QStringLiteral("10:00:07"));  // 2 px a second or less: seconds

  // Wandering off the handle ends the tap but not the hold; letting go far away clears it.
  mouse(QEvent::MouseMove, handleCentre() + QPointF(0, 200), 1100);
  EXPECT_TRUE(held());
  mouse(QEvent::MouseButtonRelease, handleCentre() + QPointF(0, 200), 1150);
  EXPECT_FALSE(held());
  EXPECT_FALSE(open());
}

TEST_F(PlayheadHandleTest, ALongPressIsTakenAndDoesNothing) {
  const int longPress = QGuiApplication::styleHints()->mousePressAndHoldInterval();
  mouse(QEvent::MouseButtonPress, handleCentre(), 1000);
  mouse(QEvent::MouseButtonRelease, handleCentre(), 1000 + longPress);
  EXPECT_FALSE(open());
  EXPECT_FALSE(held());
}

TEST_F(PlayheadHandleTest, TooltipAndPointerFollowTheHandle) {
  TooltipFilter& filter = tooltips();
  canvas_.show();
  render();
  const auto restOn = [&](QPointF at, quint64 time) {
    hover(at, time);
    EXPECT_EQ(filter.pendingFor(), &canvas_);
    EXPECT_EQ(filter.pendingWaitMs(), 600);
    QElapsedTimer waited;
    waited.start();
    while (!filter.isShowing() && waited.elapsed() < 3000) {
      QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return filter.isShowing() ? filter.shownText() : QString();
  };
  EXPECT_EQ(restOn(handleCentre(), 2000), QStringLiteral("Show the clock"));
  tap(handleCentre(), 2100);
  EXPECT_FALSE(filter.isShowing());
  // After a press the canvas shows no tooltip until the pointer has left it; back on the handle
  // it offers to close the clock.
  QEvent leave(QEvent::Leave);
  QCoreApplication::sendEvent(&canvas_, &leave);
  EXPECT_EQ(restOn(handleCentre() + QPointF(1, 0), 2400), QStringLiteral("Close the clock"));
  // Over the lanes the canvas has no tooltip.
  hover(handleCentre() + QPointF(0, 200), 2500);
  QElapsedTimer gone;
  gone.start();
  while (filter.isShowing() && gone.elapsed() < 3000) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  }
  EXPECT_FALSE(filter.isShowing());

  mouse(QEvent::MouseMove, handleCentre(), 3000);
  EXPECT_EQ(canvas_.cursor().shape(), Qt::PointingHandCursor);
  mouse(QEvent::MouseMove, handleCentre() + QPointF(0, 200), 3100);
  EXPECT_NE(canvas_.cursor().shape(), Qt::PointingHandCursor);
}

TEST_F(PlayheadHandleTest, WithMotionTheTeardropSwellsAndThePillPopsInOnTheTicker) {
  container().set(motionEnabledProvider, true);
  canvas_.show();
  render();
  EXPECT_FALSE(ticker().running());  // nothing moves: no frames

  tap(handleCentre());
  PillLook look = pill();
  ASSERT_TRUE(look.shown);
  EXPECT_LT(look.opacity, 0.05);
  EXPECT_NEAR(look.scale, 0.82, 0.01);
  EXPECT_TRUE(ticker().running());

  frames().run(milliseconds(130));
  look = pill();
  EXPECT_GT(look.opacity, 0.5);
  EXPECT_GT(canvas_.playheadMotion().teardropScale(frames().now()), 1.04);
  frames().run(milliseconds(200));
  render();
  look = pill();
  EXPECT_DOUBLE_EQ(look.opacity, 1);
  EXPECT_DOUBLE_EQ(look.scale, 1);
  EXPECT_DOUBLE_EQ(canvas_.playheadMotion().teardropScale(frames().now()), 1.08);
  frames().advance(milliseconds(17));  // the frame that finds nothing moving stops the ticker
  EXPECT_FALSE(ticker().running());

  // The next second of the clock cross-fades the text.
  clock().advanceSeconds(1);
  container().refresh(timelineClockProvider);
  look = pill();
  ASSERT_TRUE(look.outgoing.has_value());
  EXPECT_EQ(look.outgoing->text, QStringLiteral("10:00:07"));
  EXPECT_EQ(look.incoming.text, QStringLiteral("10:00:08"));
  EXPECT_TRUE(ticker().running());
  frames().run(milliseconds(250));
  EXPECT_FALSE(pill().outgoing.has_value());
}

TEST_F(PlayheadHandleTest, MotionTurnedOffMidwayPutsEverythingAtItsEnd) {
  container().set(motionEnabledProvider, true);
  canvas_.show();
  render();
  tap(handleCentre());
  frames().run(milliseconds(50));
  ASSERT_LT(pill().opacity, 1);
  container().set(motionEnabledProvider, false);
  const PillLook look = pill();
  EXPECT_DOUBLE_EQ(look.opacity, 1);
  EXPECT_DOUBLE_EQ(look.scale, 1);
  EXPECT_DOUBLE_EQ(canvas_.playheadMotion().teardropScale(frames().now()), 1.08);
  frames().advance(milliseconds(17));
  EXPECT_FALSE(ticker().running());
}

TEST_F(PlayheadHandleTest, WithMotionOffEverythingIsAtItsEndAtOnce) {
  canvas_.show();
  tap(handleCentre());
  const PillLook look = pill();
  EXPECT_DOUBLE_EQ(look.opacity, 1);
  EXPECT_DOUBLE_EQ(look.scale, 1);
  EXPECT_DOUBLE_EQ(canvas_.playheadMotion().teardropScale(frames().now()), 1.08);
  EXPECT_FALSE(ticker().running());
}

}  // namespace
}  // namespace nolvex::testing
