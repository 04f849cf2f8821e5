// What blocks drawn later hide: runs of one band merge, a rectangle is hidden only when bands
// meet over it without a gap, and the pixels a block counts as opaque are opaque in every style.

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "theme/BundledFonts.h"
#include "widgets/timeline/OpaqueCover.h"
#include "widgets/timeline/TaskBlockPainter.h"

namespace nolvex {
namespace {

// Checks the bookkeeping that lets blocks skip what later blocks hide. OpaqueCover collects opaque
// rectangles as bands of rows with merged runs of columns, and over() cuts out a CoverPatch that
// answers whether a rectangle is hidden. The last test ties this to real drawing: the bands
// reported by opaquePixelsOf are compared with the pixels that paintPreparedBlock produces. In
// each case an error may only go towards hiding too little, since hiding too much would leave
// holes in the picture.
TEST(OpaqueCoverTest, HidesOnlyWhatBandsCoverWithoutAGap) {
  OpaqueCover cover;
  cover.add(QRect(10, 0, 20, 10));   // rows 0..9, columns 10..29
  cover.add(QRect(25, 0, 20, 10));   // overlaps: one run 10..44
  cover.add(QRect(10, 10, 40, 5));   // rows 10..14
  cover.add(QRect(60, 0, 10, 10));   // a run of its own
  cover.add(QRect(46, 20, 10, 10));  // rows 20..29, after a gap of rows
  const CoverPatch patch = cover.over(QRect(0, 0, 100, 40));
  struct Case {
    const char* name;
    QRect rect;
    bool hidden;
  };
  // The run ends at column 44, so a rectangle over columns 40 to 45 fails by a single column. An
  // empty rectangle has nothing left to show and counts as hidden.
  const Case cases[] = {
      {"inside one run", QRect(12, 2, 5, 5), true},
      {"across merged runs", QRect(12, 2, 30, 5), true},
      {"down into the next band", QRect(12, 5, 30, 8), true},
      {"past the run's end", QRect(40, 2, 6, 5), false},
      {"over the gap between runs", QRect(40, 2, 25, 5), false},
      {"over the gap of rows", QRect(47, 12, 5, 10), false},
      {"left of every run", QRect(0, 0, 5, 5), false},
      {"an empty rectangle", QRect(), true},
  };
  for (const Case& c : cases) EXPECT_EQ(patch.hides(c.rect), c.hidden) << c.name;
  // Rows 0..14 are hidden up to column 44 from column 10 on; rows 0..19 are not.
  EXPECT_EQ(patch.hiddenFrom(0, 15, 45), 10);
  // Rows 15 to 19 are uncovered, so nothing is hidden and the right limit itself comes back.
  EXPECT_EQ(patch.hiddenFrom(0, 20, 45), 45);
  // Going left from column 69, the hidden stretch ends at 60, because columns 45 to 59 lie open
  // between the two runs.
  EXPECT_EQ(patch.hiddenFrom(0, 10, 70), 60);
  EXPECT_TRUE(cover.over(QRect(0, 50, 100, 10)).empty());
}

// The rows are all covered, but as separate bands they need twice the rectangles a patch may hold.
// The first half is still reported as hidden; the whole is not, which merely costs extra drawing.
TEST(OpaqueCoverTest, APatchOfTooManyRectanglesHidesLessNeverMore) {
  OpaqueCover cover;
  for (int band = 0; band < 2 * CoverPatch::kMaxRects; ++band) cover.add(QRect(0, band, 50, 1));
  const CoverPatch patch = cover.over(QRect(0, 0, 50, 2 * CoverPatch::kMaxRects));
  EXPECT_TRUE(patch.hides(QRect(0, 0, 50, CoverPatch::kMaxRects)));
  EXPECT_FALSE(patch.hides(QRect(0, 0, 50, 2 * CoverPatch::kMaxRects)));
}

class OpaqueBlockTest : public ::testing::Test {
 protected:
  // Runs once before the first test of the suite, so the block titles are drawn with the bundled
  // fonts.
  static void SetUpTestSuite() { registerBundledFonts(); }
};

TEST_F(OpaqueBlockTest, EveryPixelABlockCountsAsOpaqueIsOpaqueInEveryStyleAndSize) {
  const BlockVisualStyle styles[] = {BlockVisualStyle::classic,     BlockVisualStyle::frostedGlass,
                                     BlockVisualStyle::neonCyber,   BlockVisualStyle::kawaiiCandy,
                                     BlockVisualStyle::cozyPaper,   BlockVisualStyle::retroArcade,
                                     BlockVisualStyle::brushedMetal};
  TaskBlock task;
  task.id = QStringLiteral("block-3");
  task.state = QStringLiteral("upcoming");
  task.title = QStringLiteral("Write the quarterly letter");
  task.start = QDateTime(QDate(2025, 3, 5), QTime(9, 0), Qt::UTC);
  task.end = task.start.addSecs(5400);
  task.colorValue = 0xFF4C8BF5;
  const BlockFace face = blockFaceOf(task);
  TextStamps stamps;
  TextureTiles textures;
  TarpinColors colors = TarpinColors::darkDefault();
  ThemePack pack;
  int opaqueBlocks = 0;
  for (const qreal ratio : {1.0, 1.5, 2.0}) {
    for (const BlockVisualStyle style : styles) {
      pack.blockStyle = style;
      // The sizes cover an ordinary block, a very narrow one, a small one and a very low one.
      for (const QSizeF size : {QSizeF(181.4, 52), QSizeF(12, 52), QSizeF(40, 20), QSizeF(90, 9)}) {
        for (const bool selected : {false, true}) {
          // The image is sized in device pixels, while the painter works in logical ones after the
          // ratio is set; the largest block still fits within 240 × 90.
          QImage image(QSize(240, 90) * ratio, QImage::Format_ARGB32_Premultiplied);
          image.setDevicePixelRatio(ratio);
          // On a transparent ground, full alpha can come only from the block itself.
          image.fill(Qt::transparent);
          QPainter p(&image);
          p.setRenderHint(QPainter::Antialiasing, true);
          BlockViewState view;
          view.selected = selected;
          // The fractional position puts edges inside pixels. Antialiasing leaves such pixels
          // partly transparent, and they must not be counted as opaque.
          const PreparedBlock block =
              prepareTaskBlock(p, QRectF(QPointF(20.37, 17.6), size), face, view, colors, pack);
          const OpaqueBands opaque = opaquePixelsOf(p, block);
          paintPreparedBlock(p, block, face, view, {&colors, &pack, &stamps, &textures, nullptr},
                             nullptr);
          // Painting has to be finished before the pixels are read.
          p.end();
          opaqueBlocks += opaque.empty() ? 0 : 1;
          for (const QRect& band : opaque) {
            for (int y = band.top(); y <= band.bottom(); ++y) {
              for (int x = band.left(); x <= band.right(); ++x) {
                ASSERT_EQ(qAlpha(image.pixel(x, y)), 255)
                    << "style " << static_cast<int>(style) << " " << size.width() << "×"
                    << size.height() << (selected ? " selected" : "") << " at " << ratio
                    << ": pixel " << x << "," << y;
              }
            }
          }
        }
      }
    }
  }
  // If no block reported opaque bands, the pixel loops would never run and the test would pass
  // without checking anything.
  EXPECT_GT(opaqueBlocks, 0);
}

}  // namespace
}  // namespace nolvex
