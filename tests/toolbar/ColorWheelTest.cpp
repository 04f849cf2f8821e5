/*
 * Checks the wheel's colour arithmetic first, through its static functions with no widget
 * involved, then that the painted pixels agree with it, and last that pointer input reaches the
 * callback. Picks are turned back into hue, saturation, value and alpha before comparing, with
 * small tolerances because a QRgb holds just eight bits per channel. The disc decides hue and
 * saturation, and the track below it decides the value.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QMouseEvent>
#include <cmath>
#include <vector>

#include "PointerInput.h"
#include "support/AppFixture.h"
#include "widgets/common/ColorWheel.h"

namespace nolvex {
namespace {

// The disc fills the square, so its centre is (84, 84) and its radius 84.
constexpr QSizeF kWheelSquare(168, 168);
constexpr QRgb kWheelRed = 0xFFFF0000;

class ColorWheelTest : public testing::AppFixture {};

TEST_F(ColorWheelTest, TheDiscPicksHueClockwiseFromTheRightAndSaturationByDistance) {
  struct Case {
    const char* name;
    QPointF at;
    double hue;
    double saturation;
  };
  // Example: (42, 84) lies 42 left of the centre, giving hue 180 and saturation 42 / 84 = 0.5. The
  // corner lies about 119 away, beyond the radius of 84, so saturation stops at 1 while the angle
  // still gives hue 45.
  const std::vector<Case> cases{
      {"the exact centre", {84, 84}, 0, 0},
      {"the right rim", {168, 84}, 0, 1},
      {"straight down (y grows downwards)", {84, 168}, 90, 1},
      {"straight up", {84, 0}, 270, 1},
      {"half-way to the left rim", {42, 84}, 180, 0.5},
      {"a corner outside the circle", {168, 168}, 45, 1},
  };
  const WheelHsv bright{200, 0.3, 1, 1};
  for (const Case& c : cases) {
    const WheelHsv picked = WheelHsv::of(ColorWheel::pickOnDisc(bright, c.at, kWheelSquare));
    EXPECT_NEAR(picked.saturation, c.saturation, 0.01) << c.name;
    // At saturation 0 the colour is a grey, and its red, green and blue no longer carry a hue to
    // compare.
    if (c.saturation > 0) {
      EXPECT_NEAR(picked.hue, c.hue, 1.0) << c.name;
    }
    EXPECT_NEAR(picked.value, 1, 0.01) << c.name;
  }
}

TEST_F(ColorWheelTest, PicksKeepAlphaAndTheOtherCoordinates) {
  const WheelHsv half{120, 1, 0.5, 0.5};
  const WheelHsv onDisc = WheelHsv::of(ColorWheel::pickOnDisc(half, {168, 84}, kWheelSquare));
  EXPECT_NEAR(onDisc.value, 0.5, 0.01);
  EXPECT_NEAR(onDisc.alpha, 0.5, 0.01);
  // On black the disc changes hue and saturation only: the answer stays black.
  const WheelHsv black = WheelHsv::of(0xFF000000);
  EXPECT_EQ(ColorWheel::pickOnDisc(black, {168, 84}, kWheelSquare), 0xFF000000u);
  EXPECT_EQ(ColorWheel::pickOnDisc(black, {30, 150}, kWheelSquare), 0xFF000000u);
  // The track sets the value only, clamped at both ends.
  const WheelHsv red = WheelHsv::of(kWheelRed);
  EXPECT_EQ(ColorWheel::pickOnTrack(red, -40, 168), 0xFF000000u);
  EXPECT_EQ(ColorWheel::pickOnTrack(red, 400, 168), kWheelRed);
  // Half-way along the track, 84 / 168 = 0.5.
  EXPECT_NEAR(WheelHsv::of(ColorWheel::pickOnTrack(red, 84, 168)).value, 0.5, 0.01);
  EXPECT_NEAR(WheelHsv::of(ColorWheel::pickOnTrack(half, 168, 168)).hue, 120, 1);
}

TEST_F(ColorWheelTest, TheThumbStaysInsideTheTrackAndCentresOnANarrowOne) {
  // The centre keeps 8 from each end and travels over the rest: at 0.5 that is 8 + 0.5 * (168 -
  // 16) = 84. A track 16 wide leaves no travel, so each value below gives 8.
  EXPECT_DOUBLE_EQ(ColorWheel::thumbCentre(0, 168), 8);
  EXPECT_DOUBLE_EQ(ColorWheel::thumbCentre(1, 168), 160);
  EXPECT_DOUBLE_EQ(ColorWheel::thumbCentre(0.5, 168), 84);
  for (double value : {0.0, 0.3, 1.0}) EXPECT_DOUBLE_EQ(ColorWheel::thumbCentre(value, 16), 8);
}

TEST_F(ColorWheelTest, ThePaintedHuesRunClockwiseLikeThePicks) {
  ColorWheel wheel(0xFFFFFFFF, [](QRgb) {}, 168);
  wheel.resize(wheel.sizeHint());
  QImage image(wheel.size(), QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  wheel.render(&image);
  // Near the rim, at the angle of a hue, the painted colour has that hue.
  for (double hue : {0.0, 60.0, 120.0, 240.0}) {
    const double radians = hue * M_PI / 180;
    // Samples 78 from the centre, just inside the rim at 84. Hue 60 gives x = 84 + 39 = 123 and y
    // = 84 + 68 = 152; adding the sine moves down the image, which makes the hues run clockwise.
    const QPoint at(84 + static_cast<int>(std::lround(std::cos(radians) * 78)),
                    84 + static_cast<int>(std::lround(std::sin(radians) * 78)));
    const QColor painted = image.pixelColor(at);
    EXPECT_NEAR(painted.hsvHueF() * 360, hue, 12) << "hue " << hue;
    EXPECT_GT(painted.hsvSaturationF(), 0.6) << "hue " << hue;
  }
  // Black covers the disc.
  ColorWheel dark(0xFF000000, [](QRgb) {}, 168);
  dark.resize(dark.sizeHint());
  QImage darkImage(dark.size(), QImage::Format_ARGB32_Premultiplied);
  darkImage.fill(Qt::transparent);
  dark.render(&darkImage);
  EXPECT_EQ(darkImage.pixelColor(150, 84).rgb() & 0xFFFFFF, 0u);
}

TEST_F(ColorWheelTest, EveryTouchAndDragMovementIsReported) {
  std::vector<QRgb> picks;
  QWidget window;
  // The window owns the wheel, and picks is declared before the window so that it outlives the
  // callback that writes to it.
  auto* wheel = new ColorWheel(0xFFFFFFFF, [&](QRgb c) { picks.push_back(c); }, 168, &window);
  wheel->resize(wheel->sizeHint());
  window.show();
  testing::press(wheel, {167, 84});
  testing::dragTo(wheel, {84, 167});
  testing::release(wheel, {84, 167});
  // One pick for the press and one for the drag; the release adds none.
  ASSERT_EQ(picks.size(), 2u);
  EXPECT_NEAR(WheelHsv::of(picks[0]).hue, 0, 1);
  EXPECT_NEAR(WheelHsv::of(picks[1]).hue, 90, 1);
  // The track below the disc: its left end is black.
  const QRect track = wheel->trackRect();
  testing::press(wheel, {track.left(), track.center().y()});
  testing::release(wheel, {track.left(), track.center().y()});
  ASSERT_EQ(picks.size(), 3u);
  EXPECT_EQ(picks[2], 0xFF000000u);
}

}  // namespace
}  // namespace nolvex
