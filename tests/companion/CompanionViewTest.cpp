/*
 * Tests the companion's drawing from the atlas and sheet up to the painted widget. Assets load
 * asynchronously and end up either ready or failed; a view stays blank until they are ready and
 * then begins to play. Frame time comes from the fixture and moves only when a test runs it, so
 * pictures taken at set moments can be compared. The views are rendered into transparent images
 * and judged by their pixels. The tint is also tested alone on a three-pixel sheet.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QPainter>

#include "core/motion/MotionCells.h"
#include "models/companion/CompanionLife.h"
#include "support/AppFixture.h"
#include "support/EventLoopWait.h"
#include "widgets/companion/CompanionAssets.h"
#include "widgets/companion/CompanionTint.h"
#include "widgets/companion/CompanionView.h"

namespace nolvex {
namespace {

using std::chrono::milliseconds;

constexpr QRgb kBlueCoat = 0xFF4C8BF5;

// The atlas must hold exactly these names: the test compares the count and then looks up each one.
const char* const kAnimationNames[] = {"idle", "happy",   "cheer", "hello",  "flail",
                                       "walk", "curious", "sway",  "bored",  "vibing",
                                       "jump", "sleepy",  "dance", "excited"};

CompanionAssets& loadedBuiltInAssets() {
  CompanionAssets& assets = CompanionAssets::instance();
  assets.load();
  // Settled covers failure as well as success, so a caller that needs a usable atlas still has to
  // check ready(). The instance is shared by the whole process, and each test that needs it calls
  // this so that it can also run alone.
  EXPECT_TRUE(testing::pumpUntil([&] { return assets.settled(); }));
  return assets;
}

QImage renderView(CompanionView& view) {
  QImage image(view.size(), QImage::Format_ARGB32_Premultiplied);
  // A new QImage holds undefined pixels, so it is cleared before the view draws.
  image.fill(Qt::transparent);
  // Passing only DrawChildren leaves out the window background, which would otherwise fill the
  // picture and hide whether the view drew anything.
  view.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
  return image;
}

int lowestOpaqueRow(const QImage& image) {
  for (int y = image.height() - 1; y >= 0; --y) {
    for (int x = 0; x < image.width(); ++x) {
      // The threshold of 128 ignores faint edge pixels, which could shift the row by one. An image
      // without solid pixels gives -1.
      if (qAlpha(image.pixel(x, y)) > 128) return y;
    }
  }
  return -1;
}

bool isBlankPicture(const QImage& image) {
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (qAlpha(image.pixel(x, y)) != 0) return false;
    }
  }
  return true;
}

// The horizontal centre of the opaque pixels' weight: where most of the bunny sits.
double opaqueCentreX(const QImage& image) {
  double sum = 0;
  double weight = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const double alpha = qAlpha(image.pixel(x, y));
      sum += x * alpha;
      weight += alpha;
    }
  }
  // A blank image has no weight; -1 avoids dividing by zero and is no valid column.
  return weight > 0 ? sum / weight : -1;
}

class CompanionViews : public testing::AppFixture {};

TEST(CompanionBuiltInAtlas, HoldsEveryAnimationWithinTheSheet) {
  CompanionAssets& assets = loadedBuiltInAssets();
  ASSERT_TRUE(assets.ready());
  const CompanionAtlas& atlas = *assets.atlas();
  EXPECT_EQ(atlas.sequences.size(), std::size(kAnimationNames));
  for (const char* name : kAnimationNames) {
    const CompanionSequence* sequence = atlas.sequence(name);
    ASSERT_TRUE(sequence) << name;
    for (const CompanionFrame& frame : sequence->frames) {
      const AtlasRegion* region = atlas.regionOf(frame);
      ASSERT_TRUE(region) << name;
      // A region reaching beyond the sheet would cut pixels that do not exist.
      EXPECT_TRUE(QRect(0, 0, assets.sheet().width(), assets.sheet().height())
                      .contains(QRect(region->x, region->y, region->w, region->h)))
          << name;
      // The trimmed picture, put back at its offset, must still fit in the square frame.
      EXPECT_LE(region->offX + region->w, atlas.frameSize);
      EXPECT_LE(region->offY + region->h, atlas.frameSize);
    }
  }
  const QStringList looping = {"idle", "walk", "sway", "vibing", "sleepy"};
  for (const auto& [name, sequence] : atlas.sequences) {
    EXPECT_EQ(sequence.loop, looping.contains(name)) << name.toStdString();
  }
}

TEST_F(CompanionViews, StayAnEmptySquareUntilTheAssetsArrive) {
  // Declared before the view and therefore destroyed after it, since the view is given a bare
  // pointer. The test never calls load(); creating the view is enough to get the assets going.
  CompanionAssets fresh(":/assets/companion/companion_atlas.json",
                        ":/assets/companion/companion_atlas.png");
  CompanionView view(container(), {"idle", "idle", 44, kBlueCoat, 0, false}, nullptr, &fresh);
  EXPECT_EQ(view.size(), QSize(44, 44));
  EXPECT_FALSE(view.hasBegun());
  // The event loop has not been pumped yet, so the view must still be blank here.
  EXPECT_TRUE(isBlankPicture(renderView(view)));
  ASSERT_TRUE(testing::pumpUntil([&] { return view.hasBegun(); }));
  EXPECT_FALSE(isBlankPicture(renderView(view)));
}

TEST_F(CompanionViews, StayEmptyForGoodWhenTheAssetsFail) {
  CompanionAssets broken(root() + "/missing.json", root() + "/missing.png");
  CompanionView view(container(), {}, nullptr, &broken);
  ASSERT_TRUE(testing::pumpUntil([&] { return broken.settled(); }));
  EXPECT_TRUE(broken.failed());
  EXPECT_FALSE(view.hasBegun());
  EXPECT_TRUE(isBlankPicture(renderView(view)));
  // A view made after the failure must not begin either, even once pending events have run.
  CompanionView later(container(), {}, nullptr, &broken);
  testing::drainEvents();
  EXPECT_FALSE(later.hasBegun());
}

TEST_F(CompanionViews, DrawNothingForAFrameWithoutARegion) {
  QFile atlasFile(root() + "/atlas.json");
  ASSERT_TRUE(atlasFile.open(QIODevice::WriteOnly));
  // Three sequences cover the cases: no body at all, a body naming a region that is absent, and a
  // proper one.
  atlasFile.write(R"({"meta": {"frameSize": 8},
    "regions": {"dot": {"x": 0, "y": 0, "w": 4, "h": 4, "offX": 2, "offY": 4}},
    "sequences": {
      "idle": {"fps": 1, "frames": [{"body": null, "ground": 0}]},
      "lost": {"fps": 1, "frames": [{"body": "gone", "ground": 0}]},
      "dot": {"fps": 1, "frames": [{"body": "dot", "ground": 0}]}}})");
  // Closing writes out buffered data before the assets read the file.
  atlasFile.close();
  QImage white(4, 4, QImage::Format_ARGB32);
  white.fill(Qt::white);
  ASSERT_TRUE(white.save(root() + "/sheet.png"));
  CompanionAssets assets(root() + "/atlas.json", root() + "/sheet.png");
  CompanionView view(container(), {"idle", "idle", 16, kBlueCoat, 0, false}, nullptr, &assets);
  ASSERT_TRUE(testing::pumpUntil([&] { return view.hasBegun(); }));
  EXPECT_TRUE(isBlankPicture(renderView(view)));
  view.setConfig({"lost", "idle", 16, kBlueCoat, 0, false});
  EXPECT_TRUE(isBlankPicture(renderView(view)));
  view.setConfig({"dot", "idle", 16, kBlueCoat, 0, false});
  const QImage dot = renderView(view);
  // The 8-pixel frame is shown at 16 pixels, a scale of 2. The region of 4 by 4 at offset (2, 4)
  // thus covers x 4 to 11 and y 8 to 15, which holds (6, 11) but not (1, 1). White times the coat
  // gives the coat itself.
  EXPECT_EQ(dot.pixel(6, 11), kBlueCoat);
  EXPECT_EQ(qAlpha(dot.pixel(1, 1)), 0);
}

TEST_F(CompanionViews, BeginAtOnceOverLoadedAssetsAndPlayNewAnimations) {
  loadedBuiltInAssets();
  // The name is not in the atlas, so the view falls back to idle. It has begun without any pumping
  // because the assets were loaded beforehand.
  CompanionView view(container(), {"moonwalk", "idle", 72, kBlueCoat, 0, false});
  ASSERT_TRUE(view.hasBegun());
  EXPECT_EQ(view.life()->animation(), "idle");
  CompanionViewConfig config = view.config();
  config.animation = "jump";
  config.returnTo = "walk";
  view.setConfig(config);
  EXPECT_EQ(view.life()->animation(), "jump");
  EXPECT_EQ(view.life()->returnTo(), "walk");
  config.size = 52;
  view.setConfig(config);
  EXPECT_EQ(view.size(), QSize(52, 52));
}

TEST_F(CompanionViews, TickOnlyWhileShownWithMotionOn) {
  loadedBuiltInAssets();
  CompanionView view(container(), {"idle", "idle", 72, kBlueCoat, 0, false});
  view.show();
  frames().run(milliseconds(500));
  // Showing the view is not enough: motion is still off, so no ticks arrive and the picture stays
  // the same.
  EXPECT_FALSE(view.isTicking());
  EXPECT_EQ(view.ticksReceived(), 0);
  const QImage still = renderView(view);
  frames().run(milliseconds(500));
  EXPECT_EQ(renderView(view), still);

  container().set(motionEnabledProvider, true);
  EXPECT_TRUE(view.isTicking());
  frames().run(milliseconds(200));
  // After 200 ms of motion the picture still matches the one shown with motion off, so switching
  // motion on causes no visible jump.
  EXPECT_EQ(renderView(view), still) << "motion off shows the settled first frame";
  frames().run(milliseconds(500));
  EXPECT_GT(view.ticksReceived(), 20);
  // Motion has run for 200 + 500 = 700 ms; the bound of 680 leaves room for a frame or so at the
  // start.
  EXPECT_GE(view.life()->now(), milliseconds(680));
  view.hide();
  EXPECT_FALSE(view.isTicking());
  const auto pausedAt = view.life()->now();
  view.show();
  frames().run(milliseconds(100));
  // The view's time must move on again after being shown, so hiding stops the ticks without ending
  // the animation.
  EXPECT_GT(view.life()->now(), pausedAt);
}

TEST_F(CompanionViews, PaintTheCoatOverWhiteAndKeepMirroredFeetLevel) {
  loadedBuiltInAssets();
  CompanionView plain(container(), {"idle", "idle", 72, kBlueCoat, 0, false});
  CompanionView mirrored(container(), {"idle", "idle", 72, kBlueCoat, 0, true});
  container().set(motionEnabledProvider, true);
  plain.show();
  mirrored.show();
  frames().run(milliseconds(200));
  const QImage left = renderView(plain);
  const QImage right = renderView(mirrored);
  ASSERT_FALSE(isBlankPicture(left));
  int blue = 0;
  for (int y = 0; y < left.height(); ++y) {
    for (int x = 0; x < left.width(); ++x) {
      const QColor pixel = QColor::fromRgba(left.pixel(x, y));
      // Edge pixels are partly transparent and blended, so only practically solid ones are judged.
      if (pixel.alpha() < 250) continue;
      // Multiplying can only darken, so red and green may not exceed the coat's own values, give
      // or take 1 for rounding.
      EXPECT_LE(pixel.red(), qRed(kBlueCoat) + 1);
      EXPECT_LE(pixel.green(), qGreen(kBlueCoat) + 1);
      if (pixel.red() == qRed(kBlueCoat) && pixel.blue() == qBlue(kBlueCoat)) ++blue;
    }
  }
  // Enough pixels must carry the coat's red and blue exactly, as white parts of the sheet do; a
  // picture of dark outlines alone would fail.
  EXPECT_GT(blue, 300);
  EXPECT_EQ(lowestOpaqueRow(left), lowestOpaqueRow(right));
  // In a picture 72 pixels wide, mirroring moves column x to 71 - x, so a centre at 30 would land
  // at 41.
  EXPECT_NEAR(opaqueCentreX(left), 72 - 1 - opaqueCentreX(right), 1.0);
  // Rules out that the mirror setting was simply ignored.
  EXPECT_NE(left, right);
}

TEST(CompanionTint, MultipliesEveryChannelAlphaIncluded) {
  QImage sheet(3, 1, QImage::Format_ARGB32);
  sheet.setPixel(0, 0, 0xFFFFFFFF);
  sheet.setPixel(1, 0, 0xFF808080);
  sheet.setPixel(2, 0, 0x80FFFFFF);
  const QImage tinted = tintCompanionSheet(sheet, kBlueCoat).convertToFormat(QImage::Format_ARGB32);
  EXPECT_EQ(tinted.pixel(0, 0), kBlueCoat);
  // Each channel is multiplied and divided by 255: 128 * 76 / 255 is about 38 (0x26), 128 * 139 /
  // 255 about 70 (0x46), and 128 * 245 / 255 about 123 (0x7B).
  EXPECT_EQ(tinted.pixel(1, 0), qRgba(0x26, 0x46, 0x7B, 0xFF));
  EXPECT_EQ(qAlpha(tinted.pixel(2, 0)), 0x80);
  const QImage halfCoat =
      tintCompanionSheet(sheet, 0x80FFFFFF).convertToFormat(QImage::Format_ARGB32);
  EXPECT_EQ(qAlpha(halfCoat.pixel(0, 0)), 0x80);
  // Half alpha in both sheet and coat multiplies to a quarter: 128 * 128 / 255 is about 64, or
  // 0x40, with 1 allowed for rounding.
  EXPECT_NEAR(qAlpha(halfCoat.pixel(2, 0)), 0x40, 1);
}

}  // namespace
}  // namespace nolvex
