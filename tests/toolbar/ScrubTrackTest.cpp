#include <gtest/gtest.h>

#include <QImage>
#include <cmath>
#include <vector>

#include "PointerInput.h"
#include "support/AppFixture.h"
#include "theme/TarpinColors.h"
#include "theme/ThemeColors.h"
#include "widgets/common/ScrubTrack.h"

namespace nolvex {
namespace {

constexpr int kScrubTestWidth = 200;

class ScrubTrackTest : public testing::AppFixture {
 protected:
  QImage shot(ScrubTrack& track) {
    QImage image(track.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    track.render(&image, {}, {}, QWidget::DrawChildren);
    return image;
  }
  // The leftmost and rightmost columns at mid-height that carry the full track colour.
  std::pair<int, int> solidSpan(const QImage& image) {
    const QRgb solid = container().read(themeColorsProvider).state().focus;
    int first = -1, last = -1;
    const int y = image.height() / 2;
    for (int x = 0; x < image.width(); ++x) {
      if (qAlpha(image.pixel(x, y)) == qAlpha(solid) && qRed(image.pixel(x, y)) == qRed(solid)) {
        if (first < 0) first = x;
        last = x;
      }
    }
    return {first, last};
  }
};

TEST_F(ScrubTrackTest, PressAndDragSeekToTheClampedFraction) {
  std::vector<double> seeks;
  ScrubTrack track(container(), 0.3, [&](double f) { seeks.push_back(f); });
  track.resize(kScrubTestWidth, ScrubTrack::kHeight);
  EXPECT_EQ(track.height(), 16);

  testing::press(&track, {50, 8});
  testing::dragTo(&track, {-40, 8});
  testing::dragTo(&track, {150, 30});
  testing::dragTo(&track, {500, 8});
  testing::release(&track, {500, 8});
  testing::dragTo(&track, {100, 8});  // after the release a move seeks nothing
  EXPECT_EQ(seeks, (std::vector<double>{0.25, 0.0, 0.75, 1.0}));
  // The bar holds no position of its own: the caller shows the next one.
  EXPECT_DOUBLE_EQ(track.fraction(), 0.3);
}

TEST_F(ScrubTrackTest, WithoutACallbackOrAWidthNothingIsSought) {
  ScrubTrack track(container(), 0.5, {});
  track.resize(kScrubTestWidth, ScrubTrack::kHeight);
  testing::tap(&track, {150, 8});
  EXPECT_DOUBLE_EQ(track.fraction(), 0.5);
  // The position still shows: the progress ends near the middle.
  const auto [first, last] = solidSpan(shot(track));
  EXPECT_EQ(first, 0);
  EXPECT_NEAR(last, 104, 2);  // progress to 100, the knob 96..104

  int calls = 0;
  ScrubTrack narrow(container(), 0.5, [&](double) { ++calls; });
  narrow.setMinimumWidth(0);
  narrow.resize(0, ScrubTrack::kHeight);
  testing::press(&narrow, {0, 8});
  EXPECT_EQ(calls, 0);
  EXPECT_DOUBLE_EQ(ScrubTrack::fractionAt(10, 0), 0);
}

TEST_F(ScrubTrackTest, TheKnobStaysInsideTheStripAtBothEnds) {
  struct Case {
    double fraction;
    double knobLeft;
  };
  for (const Case& c : std::vector<Case>{{0, 0}, {0.5, 96}, {1, 192}, {-1, 0}, {2, 192}, {NAN, 0}}) {
    EXPECT_DOUBLE_EQ(ScrubTrack::knobLeft(kScrubTestWidth, c.fraction), c.knobLeft) << c.fraction;
  }
  ScrubTrack track(container(), 1, {});
  track.resize(kScrubTestWidth, ScrubTrack::kHeight);
  const QImage full = shot(track);
  // The knob's right edge meets the strip's: the last column is painted, above and below the rail.
  EXPECT_GT(qAlpha(full.pixel(kScrubTestWidth - 1, 8)), 200);
  EXPECT_GT(qAlpha(full.pixel(kScrubTestWidth - 4, 5)), 200);
  EXPECT_EQ(qAlpha(full.pixel(kScrubTestWidth - 4, 1)), 0);

  // At 0 the rail shows faintly to the right of the knob, at about a quarter of the colour.
  track.setFraction(0);
  const QImage empty = shot(track);
  const int railAlpha = qAlpha(empty.pixel(100, 8));
  EXPECT_NEAR(railAlpha, 255 * ScrubTrack::kRailOpacity, 3);
  EXPECT_GT(qAlpha(empty.pixel(3, 8)), 200);
}

}  // namespace
}  // namespace nolvex
