/*
 * Steps the animated marble and the themed scene frame by frame and checks how their clocks run,
 * when their tickers stop and what they draw. One fixture serves each view; the marble's starts
 * with the GPU turned off, so its grabs do not depend on GL. Mouse input is sent as hand-made Qt
 * events straight to a widget, and time moves only with the fixture's frame clock, so clock values
 * can be compared with exact numbers. Both views must keep their time while hidden and go on from
 * it when shown.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>
#include <cmath>

#include "BackdropFixture.h"
#include "widgets/hero/LiveAmbientBackdrop.h"
#include "widgets/hero/LiveThemeScene.h"
#include "widgets/hero/MarbleCells.h"
#include "widgets/hero/MarbleFormula.h"

namespace nolvex {
namespace {

// Alpha is ignored. Two steps per channel leave room for rounding and for the small change of a
// gradient between the very corner and the middle of the corner pixel.
bool nearColour(QRgb a, QRgb b) {
  return std::abs(qRed(a) - qRed(b)) <= 2 && std::abs(qGreen(a) - qGreen(b)) <= 2 &&
         std::abs(qBlue(a) - qBlue(b)) <= 2;
}

class LiveAmbientBackdropTest : public testing::BackdropFixture {
 protected:
  LiveAmbientBackdropTest() { container().overrideWith(marbleOnGpuProvider, false); }

  // The window comes back unshown, so a test can put its marble in first and show both together.
  std::unique_ptr<QWidget> windowOf(int width) {
    auto window = std::make_unique<QWidget>();
    window->resize(width, 400);
    return window;
  }

  // sendEvent() delivers at once, so the effect can be checked on the next line. The tests press
  // the window and not the marble inside it, which has to notice presses around it.
  void press(QWidget* target) {
    QMouseEvent down(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &down);
  }
};

// Without a program there is nothing to animate, so the view runs no ticker even at speed 1.
TEST_F(LiveAmbientBackdropTest, AMissingProgramLeavesTheGradient) {
  container().overrideWith(marbleShaderPathProvider, root() + QStringLiteral("/gone.frag"));
  struct GradientCase {
    bool mono;
    QRgb topLeft;
    QRgb bottomRight;
  };
  for (const GradientCase& c :
       std::vector<GradientCase>{{false, 0xFF04060F, 0xFF0B1030}, {true, 0xFF050505, 0xFF1A1A1A}}) {
    LiveAmbientBackdrop view(container(), 1, 0, c.mono);
    view.resize(300, 200);
    view.show();
    EXPECT_FALSE(view.programReady());
    EXPECT_FALSE(view.ticking());
    const QImage shot = view.grab().toImage();
    EXPECT_TRUE(nearColour(shot.pixel(0, 0), c.topLeft)) << std::hex << shot.pixel(0, 0);
    EXPECT_TRUE(nearColour(shot.pixel(299, 199), c.bottomRight))
        << std::hex << shot.pixel(299, 199);
  }
}

// Speed 0 holds the clock without resetting it, and the two seconds at rest are not made up for.
// The first frame after the restart counts in full, adding 0.033334 s.
TEST_F(LiveAmbientBackdropTest, SpeedZeroHoldsTheMarbleAndTheFlowGoesOnFromThere) {
  LiveAmbientBackdrop view(container(), 1, 0, false);
  view.resize(800, 200);
  view.show();
  ASSERT_TRUE(view.programReady());
  framesFor(1);
  const double flowed = view.clock();
  EXPECT_NEAR(flowed, 1.0, 0.05);

  view.setInputs(0, 0, false);
  EXPECT_FALSE(view.ticking());
  framesFor(2);
  EXPECT_EQ(view.clock(), flowed);
  // Still a marble at that time, not the stand-in gradient.
  const QImage still = view.grab().toImage();
  // Only the pair of corners is refused: a marble may come near one of the gradient's end colours
  // by chance.
  EXPECT_FALSE(nearColour(still.pixel(0, 0), 0xFF04060F) &&
               nearColour(still.pixel(799, 199), 0xFF0B1030));

  view.setInputs(1, 0, false);
  frame();
  EXPECT_NEAR(view.clock(), flowed + kCappedFrame.count() / 1e6, 1e-6);
}

// A GL surface in a window makes every repaint anywhere in it go through GL; a still marble is
// one picture and never asks for one, nor does a see-through one.
TEST_F(LiveAmbientBackdropTest, AStillOrSeeThroughMarbleStaysOffTheGpuWhereTheGpuServes) {
  container().overrideWith(marbleOnGpuProvider, true);
  LiveAmbientBackdrop still(container(), 0, 0, false);
  still.resize(400, 200);
  still.show();
  ASSERT_TRUE(still.programReady());
  EXPECT_FALSE(still.onGpu());

  // The opacity is lowered before the speed is raised, so at no moment is this marble both opaque
  // and moving.
  LiveAmbientBackdrop faded(container(), 0, 0, false);
  faded.setOpacity(0.08);
  faded.setInputs(1, 0, false);
  EXPECT_FALSE(faded.onGpu());
  // A see-through widget must not promise to paint every pixel, or Qt would skip drawing what lies
  // beneath it and stale pixels could show through.
  EXPECT_FALSE(faded.testAttribute(Qt::WA_OpaquePaintEvent));
}

TEST_F(LiveAmbientBackdropTest, HiddenItKeepsItsTimeAndNeitherTicksNorRepaints) {
  LiveAmbientBackdrop view(container(), 1, 0, false);
  view.resize(800, 200);
  view.show();
  framesFor(0.5);
  view.hide();
  // Attached after hide(), so paints from the time it was shown are not counted.
  testing::PaintCounter counter(&view);
  const double kept = view.clock();
  framesFor(1);
  testing::drainEvents();
  EXPECT_FALSE(view.ticking());
  EXPECT_EQ(view.clock(), kept);
  EXPECT_EQ(counter.paints, 0);
  view.show();
  frame();
  EXPECT_NEAR(view.clock(), kept + kCappedFrame.count() / 1e6, 1e-6);
}

// A burst must end by itself after five seconds. Stepping 5.2 s goes six frames past that, so the
// clock has to read about 5.0 and not 5.2.
TEST_F(LiveAmbientBackdropTest, TheTouchPresetMovesInFiveSecondBurstsAfterPresses) {
  auto window = windowOf(600);
  auto* view = new LiveAmbientBackdrop(container(), 1, 0, false, window.get());
  view->resize(600, 400);
  window->show();
  // The burst after loading.
  EXPECT_TRUE(view->ticking());
  framesFor(5.2);
  EXPECT_FALSE(view->ticking());
  const double afterLoad = view->clock();
  EXPECT_NEAR(afterLoad, 5.0, 0.05);

  // Two presses 3 s apart make one burst: the second finds it running.
  press(window.get());
  EXPECT_TRUE(view->ticking());
  framesFor(3);
  press(window.get());
  // This is 5.2 s after the first press but only 2.2 s after the second. Had the second press
  // begun a new burst, the ticker would still be running.
  framesFor(2.2);
  EXPECT_FALSE(view->ticking());
  EXPECT_NEAR(view->clock(), afterLoad + 5.0, 0.05);

  // A press after the burst ended starts another.
  press(window.get());
  EXPECT_TRUE(view->ticking());
}

// The mean colour distance of a grabbed marble from the formula computed at every pixel.
double distanceFromFormula(const QImage& shot, double clock, double speed) {
  // The size in the uniforms equals the picture's size, so the formula is worked out at each pixel
  // of the grab. The last value is the mono flag, so only coloured marbles can be compared.
  const QImage exact = renderMarble(
      {static_cast<float>(shot.width()), static_cast<float>(shot.height()),
       static_cast<float>(clock), static_cast<float>(speed), 0.0f},
      shot.size());
  double sum = 0;
  for (int y = 0; y < shot.height(); ++y) {
    for (int x = 0; x < shot.width(); ++x) {
      const QRgb a = shot.pixel(x, y);
      const QRgb b = exact.pixel(x, y);
      sum += std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) +
             std::abs(qBlue(a) - qBlue(b));
    }
  }
  // Dividing by three channels per pixel gives a distance in colour steps, from 0 for equal
  // pictures up to 255. The picture needs at least one pixel, or this would be 0 / 0.
  return sum / (3.0 * shot.width() * shot.height());
}

// Frames in flow are computed coarsely; the picture a marble comes to rest on is kept, so it is
// computed finely enough that its thin ridges show no steps.
TEST_F(LiveAmbientBackdropTest, AMarbleAtRestIsDrawnCloserToItsFormulaThanOneInFlow) {
  auto window = windowOf(600);
  auto* view = new LiveAmbientBackdrop(container(), 1, 0, false, window.get());
  view->resize(600, 400);
  window->show();
  ASSERT_TRUE(view->ticking());
  // One second lies inside the five-second burst, and 1 + 4.5 = 5.5 s lies beyond it, so one view
  // is measured both in flow and at rest. Each grab is compared with the formula at its own clock.
  framesFor(1);
  const double inFlow = distanceFromFormula(view->grab().toImage(), view->clock(), 1);
  framesFor(4.5);
  ASSERT_FALSE(view->ticking());
  const double atRest = distanceFromFormula(view->grab().toImage(), view->clock(), 1);
  // The picture at rest must be at least a quarter closer: a distance of 4 in flow asks for less
  // than 3 at rest.
  EXPECT_LT(atRest, inFlow * 0.75) << atRest << " vs " << inFlow;
}

class LiveThemeSceneTest : public testing::BackdropFixture {
 protected:
  std::unique_ptr<LiveThemeScene> shown(LiveThemeSceneInputs inputs) {
    auto view = std::make_unique<LiveThemeScene>(container(), inputs);
    view->resize(400, 200);
    view->show();
    return view;
  }

  // The position is in the view's own coordinates and the global one is worked out from it, so the
  // two agree. In a view of 400 by 200, (400, 200) is the bottom right corner and gives the tilt
  // target (1, 1).
  void moveTo(QWidget* view, QPointF at) {
    QMouseEvent move(QEvent::MouseMove, at, view->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(view, &move);
  }

  void pressOn(QWidget* view) {
    QMouseEvent down(QEvent::MouseButtonPress, QPointF(10, 10), view->mapToGlobal(QPointF(10, 10)),
                     Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view, &down);
  }
};

// A still scene ignores input altogether: after a move to the corner and a press, tilt and boost
// are zero and the clock has not left kStartClock.
TEST_F(LiveThemeSceneTest, AStillSceneStaysAtItsStartAndTakesNoPointer) {
  auto view = shown({.kind = LiveSceneKind::bunnyMeadow, .still = true});
  testing::PaintCounter counter(view.get());
  moveTo(view.get(), {400, 200});
  pressOn(view.get());
  framesFor(1);
  EXPECT_FALSE(view->ticking());
  EXPECT_FALSE(view->takesPointer());
  EXPECT_EQ(view->clock(), LiveThemeScene::kStartClock);
  EXPECT_EQ(view->parallax(), QPointF(0, 0));
  EXPECT_EQ(view->boost(), 0);
}

// The target jumps with the pointer, while the tilt itself catches up over the following frames.
TEST_F(LiveThemeSceneTest, TheTiltFollowsThePointerAndGlidesBackToRest) {
  auto view = shown({.kind = LiveSceneKind::starship});
  moveTo(view.get(), {400, 200});
  EXPECT_EQ(view->parallaxTarget(), QPointF(1, 1));
  framesFor(2);
  EXPECT_GT(view->parallax().x(), 0.9);

  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(view.get(), &leave);
  EXPECT_EQ(view->parallaxTarget(), QPointF(0, 0));
  framesFor(5);
  const QPointF rest = view->parallax();
  // The glide ends once the tilt is close enough, at a squared length of at most 0.00001 or a
  // distance of about 0.003. The remainder is kept and not snapped to zero, so it is above zero
  // here and unchanged a second later.
  EXPECT_LE(QPointF::dotProduct(rest, rest), 0.00001);
  EXPECT_GT(QPointF::dotProduct(rest, rest), 0.0);
  framesFor(1);
  EXPECT_EQ(view->parallax(), rest);
}

TEST_F(LiveThemeSceneTest, APressSpeedsTheSceneUpAndFadesInAboutTwoSeconds) {
  auto view = shown({.kind = LiveSceneKind::starship, .speed = 1});
  // Gets past the fixed short step that follows a start, so that normal measures a full frame.
  framesFor(0.5);
  double before = view->clock();
  frame();
  const double normal = view->clock() - before;

  pressOn(view.get());
  before = view->clock();
  frame();
  const double boosted = view->clock() - before;
  const double dt = kCappedFrame.count() / 1e6;
  // The press sets the boost to 1 and the frame fades it before using it: 1 - 0.45 * 0.033334 is
  // about 0.985, and 1 + 0.7 * 0.985 is about 1.69.
  EXPECT_NEAR(boosted / normal, 1 + 0.7 * (1 - 0.45 * dt), 1e-6);
  EXPECT_NEAR(boosted / normal, 1.7, 0.02);

  // Fading by 0.45 a second, the boost lasts 1 / 0.45, or about 2.2 s, so it is gone after this
  // and the pace is back to normal.
  framesFor(2.3);
  before = view->clock();
  frame();
  EXPECT_NEAR(view->clock() - before, normal, 1e-9);
}

// The scene keeps ticking, but tilt and boost belong to the background and stay at zero without
// it.
TEST_F(LiveThemeSceneTest, WithoutItsBackgroundThePointerChangesNothing) {
  auto view = shown({.kind = LiveSceneKind::starship, .showBackground = false});
  EXPECT_TRUE(view->ticking());
  moveTo(view.get(), {400, 0});
  pressOn(view.get());
  framesFor(1);
  EXPECT_EQ(view->parallaxTarget(), QPointF(0, 0));
  EXPECT_EQ(view->parallax(), QPointF(0, 0));
  EXPECT_EQ(view->boost(), 0);
}

// A wash scene lies under everything: repaints of what lies over it must not blur it again.
TEST_F(LiveThemeSceneTest, ABlurredSeeThroughSceneIsMadeOnceAndLaidAgainOnRepaints) {
  auto view = shown({.kind = LiveSceneKind::starship, .blur = 18, .still = true});
  const QImage opaque = view->grab().toImage();
  view->setOpacity(0.5);
  const QImage half = view->grab().toImage();
  view->grab();
  view->repaint();
  // Changing the opacity does not call for a new frame, so it is applied when the finished picture
  // is laid down and is not baked into it.
  EXPECT_EQ(view->framesMade(), 1);
  // Half of the scene over the window's own background.
  const QColor under = view->palette().color(QPalette::Window);
  // At half opacity each channel must be the mean of the scene and the window colour: 200 over 100
  // gives 150.
  for (const QPoint at : {QPoint(10, 10), QPoint(200, 100), QPoint(390, 190)}) {
    const QColor full = opaque.pixelColor(at);
    const QColor seen = half.pixelColor(at);
    EXPECT_NEAR(seen.red(), (full.red() + under.red()) / 2.0, 2) << at.x();
    EXPECT_NEAR(seen.green(), (full.green() + under.green()) / 2.0, 2) << at.x();
    EXPECT_NEAR(seen.blue(), (full.blue() + under.blue()) / 2.0, 2) << at.x();
  }
  // Another kind does call for a new frame. The inputs are replaced as a whole, so blur and still
  // have to be given again.
  view->setInputs({.kind = LiveSceneKind::noirRain, .blur = 18, .still = true});
  view->grab();
  EXPECT_EQ(view->framesMade(), 2);
}

TEST_F(LiveThemeSceneTest, HiddenItNeitherTicksNorRepaintsAndKeepsItsClock) {
  auto view = shown({.kind = LiveSceneKind::starship});
  framesFor(0.5);
  view->hide();
  testing::PaintCounter counter(view.get());
  const double kept = view->clock();
  framesFor(1);
  testing::drainEvents();
  EXPECT_EQ(view->clock(), kept);
  EXPECT_EQ(counter.paints, 0);
  view->show();
  frame();
  // The marble adds the full 33 ms on its first frame back; the scene starts again with a fixed
  // step of 0.016 s.
  EXPECT_NEAR(view->clock() - kept, 0.016, 1e-9);
}

}  // namespace
}  // namespace nolvex
