#include <gtest/gtest.h>

#include <QImage>

#include "support/ImageDifference.h"
#include "theme/LiveSceneKind.h"
#include "widgets/common/draw/ShapeTileCache.h"
#include "widgets/scenes/LiveScenePainter.h"

namespace nolvex {
namespace {

// The scenes that keep still pictures between frames draw the same frame, within rounding,
// whether their pictures are drawn straight through or laid back after frames at other times,
// and at a new size draw anew.
// A picture laid back from an image rounds its edges' coverage once more than one drawn through.
constexpr int kStillRounding = 2;

TEST(StillScenesTest, KeptPicturesGiveTheSameFrameAsFreshOnes) {
  for (LiveSceneKind kind : {LiveSceneKind::koiPond, LiveSceneKind::mechaRain,
                             LiveSceneKind::magicalPrism, LiveSceneKind::pixelQuest}) {
    const LiveScenePainter painter(kind, true, true);
    const auto frameAt = [&](QSize size, double t) {
      QImage image(size, QImage::Format_ARGB32_Premultiplied);
      painter.paintInto(image, t, {0, 0});
      return image;
    };
    ShapeTileCache::forThisThread().clear();
    const QImage fresh = frameAt({680, 360}, 12.4);
    for (double t : {3.0, 7.5, 30.25}) frameAt({680, 360}, t);
    frameAt({400, 300}, 12.4);
    EXPECT_LE(largestChannelDifference(frameAt({680, 360}, 12.4), fresh), kStillRounding)
        << liveSceneKindName(kind).toStdString();
    ShapeTileCache::forThisThread().clear();
    const QImage smallFresh = frameAt({400, 300}, 12.4);
    frameAt({680, 360}, 12.4);
    EXPECT_LE(largestChannelDifference(frameAt({400, 300}, 12.4), smallFresh), kStillRounding)
        << liveSceneKindName(kind).toStdString();
  }
}

}  // namespace
}  // namespace nolvex
