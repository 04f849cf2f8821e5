/*
 * Checks the picture backdrop that slowly drifts: when its ticker runs, how far a frame moves its
 * phase, how the phase becomes zoom and offset, and how darkening looks in grabbed pixels. The
 * tests write a small red picture to disk, build a view on it and move time only by stepping the
 * fixture's frame clock. Phase and drift are read back from the view, so timing is checked without
 * judging pixels.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>
#include <cmath>

#include "BackdropFixture.h"
#include "widgets/hero/LivingImageBackdrop.h"

namespace nolvex {
namespace {

// Phase gained per second at speed 1. A step of 0.016 s at speed 2 adds 0.016 * 2 * 0.14 =
// 0.00448.
constexpr double kDriftPace = 0.14;

class LivingImageBackdropTest : public testing::BackdropFixture {
 protected:
  // The file is the same red picture on every call; the darkening travels in the backdrop and not
  // in the pixels. PNG is lossless, so the tests can ask for pure red.
  HeroBackdrop redPicture(double darken) {
    QImage image(64, 48, QImage::Format_RGB32);
    image.fill(Qt::red);
    const QString path = root() + QStringLiteral("/picture.png");
    image.save(path);
    HeroBackdrop backdrop;
    backdrop.image = ThemeImageRef{.file = path};
    backdrop.imageDarken = darken;
    return backdrop;
  }

  std::unique_ptr<LivingImageBackdrop> shown(double speed, bool still, double darken = 0) {
    auto view =
        std::make_unique<LivingImageBackdrop>(container(), redPicture(darken), speed, still);
    view->resize(320, 200);
    view->show();
    return view;
  }
};

TEST_F(LivingImageBackdropTest, StillOrAlmostStillRunsNoTickerAndDrawsThePictureUnmoved) {
  struct StillCase {
    double speed;
    bool still;
  };
  for (const StillCase& c : std::vector<StillCase>{{1, true}, {0.001, false}, {0, false}}) {
    auto view = shown(c.speed, c.still);
    framesFor(1);
    EXPECT_FALSE(view->ticking()) << c.speed << " " << c.still;
    EXPECT_EQ(view->phase(), 0);
    // No drift at all is not the same as drift at phase 0, which would already zoom by 1.045 and
    // shift by 1.4.
    EXPECT_FALSE(view->drift().has_value());
    // Unmoved: the picture covers the view right to its corners.
    const QImage shot = view->grab().toImage();
    EXPECT_EQ(shot.pixelColor(0, 0), QColor(Qt::red));
    EXPECT_EQ(shot.pixelColor(319, 199), QColor(Qt::red));
  }
}

// The first step after a start is fixed at 0.016 s, though the frame took 33 ms. Later steps
// follow the elapsed time up to 0.05 s, so a 200 ms stall adds 0.05 * 2 * 0.14 = 0.014 and not
// 0.056.
TEST_F(LivingImageBackdropTest, StepsStartAt16MsAfterEachStartAndNeverExceed50Ms) {
  const double speed = 2;
  auto view = shown(speed, false);
  ASSERT_TRUE(view->ticking());
  frame();
  EXPECT_NEAR(view->phase(), 0.016 * speed * kDriftPace, 1e-12);
  double before = view->phase();
  frames().advance(std::chrono::milliseconds(200));
  EXPECT_NEAR(view->phase() - before, 0.05 * speed * kDriftPace, 1e-12);

  view->hide();
  EXPECT_FALSE(view->ticking());
  // The hidden time must not be made up for, or the picture would jump when it is shown again.
  frames().advance(std::chrono::seconds(10));
  view->show();
  before = view->phase();
  frame();
  EXPECT_NEAR(view->phase() - before, 0.016 * speed * kDriftPace, 1e-12);
}

TEST_F(LivingImageBackdropTest, DriftBreathesWithinItsRangeAndStartsCentredAbove) {
  const ImageDrift start = ImageDrift::at(0);
  EXPECT_DOUBLE_EQ(start.zoom, 1.045);
  EXPECT_DOUBLE_EQ(start.dx, 0);
  EXPECT_DOUBLE_EQ(start.dy, 1.4);
  // Phase 500 is about an hour of drift at speed 1, as 500 / 0.14 is roughly 3570 s. The 1e-12
  // leaves room for rounding at the ends of the range.
  for (double phase = 0; phase < 500; phase += 0.01) {
    const ImageDrift drift = ImageDrift::at(phase);
    ASSERT_GE(drift.zoom, 1.02 - 1e-12);
    ASSERT_LE(drift.zoom, 1.07 + 1e-12);
    ASSERT_LE(std::abs(drift.dx), 3.08 + 1e-12);
  }
  auto view = shown(1, false);
  framesFor(60);
  ASSERT_TRUE(view->drift().has_value());
  EXPECT_GE(view->drift()->zoom, 1.02);
  EXPECT_LE(view->drift()->zoom, 1.07);
}

TEST_F(LivingImageBackdropTest, DarkeningLaysBlackOverThePictureOnlyAboveZero) {
  struct DarkCase {
    double darken;
    QColor centre;
  };
  // Black at half strength over 255 gives 127.5, hence the tolerance of 1 on red.
  for (const DarkCase& c : std::vector<DarkCase>{
           {0, QColor(255, 0, 0)}, {1, QColor(0, 0, 0)}, {0.5, QColor(127, 0, 0)}}) {
    auto view = shown(0, true, c.darken);
    const QColor centre = view->grab().toImage().pixelColor(160, 100);
    EXPECT_NEAR(centre.red(), c.centre.red(), 1) << c.darken;
    EXPECT_EQ(centre.green(), 0);
  }
}

TEST_F(LivingImageBackdropTest, HiddenOrMinimisedViewsNeitherTickNorRepaint) {
  QWidget window;
  window.resize(400, 300);
  auto* view = new LivingImageBackdrop(container(), redPicture(0), 1, false, &window);
  view->resize(400, 300);
  window.show();
  testing::PaintCounter counter(view);
  frame();
  ASSERT_TRUE(view->ticking());

  window.setWindowState(Qt::WindowMinimized);
  EXPECT_FALSE(view->ticking());
  // Paint events still queued from before are delivered first, so they are not counted against the
  // frames that follow.
  testing::drainEvents();
  const double phase = view->phase();
  const int paints = counter.paints;
  framesFor(2);
  testing::drainEvents();
  EXPECT_EQ(view->phase(), phase);
  EXPECT_EQ(counter.paints, paints);

  window.setWindowState(Qt::WindowNoState);
  EXPECT_TRUE(view->ticking());
  view->hide();
  EXPECT_FALSE(view->ticking());
  // Motion is switched off while the view is hidden, so show() has to heed the setting and cannot
  // simply resume.
  container().set(motionEnabledProvider, false);
  view->show();
  EXPECT_FALSE(view->ticking());
}

}  // namespace
}  // namespace nolvex
