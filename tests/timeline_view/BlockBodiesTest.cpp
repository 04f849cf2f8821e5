// Block bodies kept as images: the pixels match drawing each block afresh, the images are reused
// and the oldest are dropped beyond their budget.

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <cmath>

#include "support/ImageDifference.h"
#include "theme/AppTheme.h"
#include "theme/BundledFonts.h"
#include "widgets/timeline/TaskBlockPainter.h"

namespace nolvex {
namespace {

constexpr QSize kCanvas(260, 90);
// A position off the pixel grid, as blocks land while the view pans.
const QRectF kRect(20.37, 17.6, 181.4, 52);
// Translucent layers (shadows, textures) are blended into the kept image before it is blended into
// the frame, so 8-bit rounding may differ by a few levels; nothing is moved, missing or recoloured.
constexpr int kRounding = 3;

BlockFace faceOf(const QString& state) {
  TaskBlock task;
  task.id = QStringLiteral("block-7");
  task.state = state;
  task.title = QStringLiteral("Write the quarterly letter");
  task.start = QDateTime(QDate(2025, 3, 5), QTime(9, 0), Qt::UTC);
  task.end = task.start.addSecs(5400);
  task.colorValue = 0xFF4C8BF5;
  return blockFaceOf(task);
}

struct Painters {
  TextStamps stamps;
  TextureTiles textures;
  BlockBodies bodies;
  TarpinColors colors = TarpinColors::darkDefault();
  ThemePack pack;

  QImage paint(const BlockFace& face, const BlockViewState& view, bool cached, qreal ratio = 1,
               QRectF rect = kRect) {
    QImage image(kCanvas * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(0xFF1B1D22);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    paintTaskBlock(p, rect, face, view,
                   {&colors, &pack, &stamps, &textures, cached ? &bodies : nullptr});
    return image;
  }
};

class BlockBodiesTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { registerBundledFonts(); }
};

TEST_F(BlockBodiesTest, KeptImagesLookAsIfDrawnDirectlyInEveryStyleAndState) {
  struct Case {
    const char* name;
    const char* state;
    bool selected;
    bool dimmed;
    std::optional<double> overrunX;
  };
  const Case cases[] = {
      {"upcoming", "upcoming", false, false, {}},
      {"selected", "active", true, false, {}},
      {"dimmed completed", "completed", false, true, {}},
      {"cancelled", "cancelled", false, false, {}},
      {"overrun", "active", false, false, 120.5},
  };
  const BlockVisualStyle styles[] = {BlockVisualStyle::classic,     BlockVisualStyle::frostedGlass,
                                     BlockVisualStyle::neonCyber,   BlockVisualStyle::kawaiiCandy,
                                     BlockVisualStyle::cozyPaper,   BlockVisualStyle::retroArcade,
                                     BlockVisualStyle::brushedMetal};
  for (const bool light : {false, true}) {
    Painters painters;
    if (light) painters.colors.brightness = Brightness::light;
    for (const BlockVisualStyle style : styles) {
      painters.pack.blockStyle = style;
      for (const Case& c : cases) {
        BlockFace face = faceOf(QString::fromLatin1(c.state));
        face.priorityColor = 0xFFEF4A6E;
        face.highFocus = true;
        face.progress = 0.4;
        face.checkpoints = {{0.25, true}};
        BlockViewState view;
        view.selected = c.selected;
        view.dimmed = c.dimmed;
        view.overrunX = c.overrunX;
        view.pastDue = true;
        const QImage direct = painters.paint(face, view, false);
        const QImage cached = painters.paint(face, view, true);
        EXPECT_LE(largestChannelDifference(direct, cached), kRounding)
            << c.name << " style " << static_cast<int>(style) << (light ? " light" : " dark");
      }
    }
  }
}

TEST_F(BlockBodiesTest, PlainBlocksNeedNoClipAndStillMatch) {
  // Without progress, ticks, badges or selection the per-frame layers are drawn unclipped.
  Painters painters;
  for (const BlockVisualStyle style : {BlockVisualStyle::kawaiiCandy, BlockVisualStyle::neonCyber,
                                       BlockVisualStyle::frostedGlass}) {
    painters.pack.blockStyle = style;
    BlockFace face = faceOf("upcoming");
    face.nextStep = QStringLiteral("Outline");
    const QImage direct = painters.paint(face, {}, false);
    EXPECT_LE(largestChannelDifference(direct, painters.paint(face, {}, true)), kRounding);
  }
}

TEST_F(BlockBodiesTest, MatchesAtAFractionalPixelRatio) {
  Painters painters;
  const BlockFace face = faceOf("upcoming");
  const QImage direct = painters.paint(face, {}, false, 1.5);
  EXPECT_LE(largestChannelDifference(direct, painters.paint(face, {}, true, 1.5)), kRounding);
}

TEST_F(BlockBodiesTest, ReusesImagesWhileTheBlockMovesAndRepaintsOnAChangeOfLook) {
  Painters painters;
  const BlockFace face = faceOf("upcoming");
  painters.paint(face, {}, true);
  // A plain block's body and border are one image, put together from a long left part and a
  // right end while the width is new.
  EXPECT_EQ(painters.bodies.renders(), 2);
  painters.paint(face, {}, true, 1, kRect.translated(3, 0));  // a pan by whole pixels
  painters.paint(face, {}, true);
  EXPECT_EQ(painters.bodies.renders(), 2);

  // Selected, the handles lie between body and border: two layers, two parts each.
  BlockViewState selected;
  selected.selected = true;
  painters.paint(face, selected, true);
  EXPECT_EQ(painters.bodies.renders(), 6);
  painters.colors.focus = 0xFF00FF00;  // the selection border follows the colour set
  painters.paint(face, selected, true);
  EXPECT_EQ(painters.bodies.renders(), 10);
  // Wider: the left parts stay; only the textured right end is painted afresh.
  const QRectF wider = kRect.adjusted(0, 0, 30, 0);
  painters.paint(face, selected, true, 1, wider);
  EXPECT_EQ(painters.bodies.renders(), 11);

  // Asked for at the same width in the next frame too, the block is kept whole: its two layers
  // are joined from their parts, nothing is painted afresh.
  painters.bodies.beginFrame();
  painters.paint(face, selected, true, 1, wider);
  EXPECT_EQ(painters.bodies.renders(), 11);
  EXPECT_EQ(painters.bodies.joins(), 2);
  painters.bodies.beginFrame();
  painters.paint(face, selected, true, 1, wider);
  EXPECT_EQ(painters.bodies.renders(), 11);
  EXPECT_EQ(painters.bodies.joins(), 2);
}

TEST_F(BlockBodiesTest, AZoomReusesItsImagesAndLooksAsIfDrawnDirectly) {
  const BlockVisualStyle styles[] = {BlockVisualStyle::classic,     BlockVisualStyle::frostedGlass,
                                     BlockVisualStyle::neonCyber,   BlockVisualStyle::kawaiiCandy,
                                     BlockVisualStyle::cozyPaper,   BlockVisualStyle::retroArcade,
                                     BlockVisualStyle::brushedMetal};
  BlockFace face = faceOf("active");
  face.priorityColor = 0xFFEF4A6E;
  BlockViewState habitLike;
  for (const qreal ratio : {1.0, 1.5}) {
    for (const BlockVisualStyle style : styles) {
      Painters painters;
      painters.pack.blockStyle = style;
      // Widths as a continuous zoom gives them, 2 % apart.
      for (double width = 20; width < 240; width *= 1.02) {
        const QRectF rect(4.37, 17.6, width, 52);
        const QImage direct = painters.paint(face, habitLike, false, ratio, rect);
        const QImage kept = painters.paint(face, habitLike, true, ratio, rect);
        EXPECT_LE(largestChannelDifference(direct, kept), kRounding)
            << "style " << static_cast<int>(style) << " width " << width << " at " << ratio;
      }
    }
  }
}

TEST_F(BlockBodiesTest, AKeptWholeJoinedFromItsPartsShowsEveryChangeOfTheBlock) {
  // Frames of a zoom that holds some widths for a few frames, so that they are kept whole, with
  // the title edited, the colour changed and the block selected at a width already kept. Each
  // frame must show exactly what a painter that has kept nothing shows for it.
  struct Step {
    const char* change;
    double width;
    QString title;
    QRgb color;
    bool selected;
  };
  const QString title = QStringLiteral("Write the quarterly letter");
  const QString edited = QStringLiteral("Write the quarterly report");
  const std::vector<Step> steps = {
      {"first", 150, title, 0xFF4C8BF5, false},      {"held", 150, title, 0xFF4C8BF5, false},
      {"held again", 150, title, 0xFF4C8BF5, false}, {"wider", 153, title, 0xFF4C8BF5, false},
      {"held wider", 153, title, 0xFF4C8BF5, false}, {"title", 153, edited, 0xFF4C8BF5, false},
      {"colour", 153, edited, 0xFFE5484D, false},    {"held colour", 153, edited, 0xFFE5484D, false},
      {"selected", 153, edited, 0xFFE5484D, true},   {"narrower", 131, edited, 0xFFE5484D, true},
      {"held narrower", 131, edited, 0xFFE5484D, true}, {"back", 150, title, 0xFF4C8BF5, false},
  };
  const BlockVisualStyle styles[] = {BlockVisualStyle::classic,     BlockVisualStyle::frostedGlass,
                                     BlockVisualStyle::neonCyber,   BlockVisualStyle::kawaiiCandy,
                                     BlockVisualStyle::cozyPaper,   BlockVisualStyle::retroArcade,
                                     BlockVisualStyle::brushedMetal};
  for (const qreal ratio : {1.0, 2.0}) {
    for (const BlockVisualStyle style : styles) {
      Painters kept;
      kept.pack.blockStyle = style;
      for (const Step& step : steps) {
        BlockFace face = faceOf("upcoming");
        face.title = step.title;
        face.color = step.color;
        BlockViewState view;
        view.selected = step.selected;
        const QRectF rect(4, 17, step.width, 52);
        kept.bodies.beginFrame();
        Painters fresh;
        fresh.pack.blockStyle = style;
        EXPECT_EQ(kept.paint(face, view, true, ratio, rect),
                  fresh.paint(face, view, true, ratio, rect))
            << step.change << " style " << static_cast<int>(style) << " at " << ratio;
      }
      // Brushed metal's sheen spans the block, and candy's gloss grows up to wider blocks: those
      // are always painted whole.
      if (style != BlockVisualStyle::brushedMetal && style != BlockVisualStyle::kawaiiCandy) {
        EXPECT_GT(kept.bodies.joins(), 0) << static_cast<int>(style);
      }
    }
  }
}

TEST_F(BlockBodiesTest, ATitleFollowsTheAppFontChosenBetweenFrames) {
  // Title fonts are kept between blocks and frames; choosing another app font must show at once.
  const BlockFace face = faceOf("upcoming");
  Painters kept;
  AppTheme::applyFont(std::nullopt);
  const QImage before = kept.paint(face, {}, true);
  AppTheme::applyFont(QStringLiteral("noble"));
  const QImage after = kept.paint(face, {}, true);
  Painters fresh;
  const QImage afresh = fresh.paint(face, {}, true);
  AppTheme::applyFont(std::nullopt);
  EXPECT_EQ(after, afresh);
  EXPECT_NE(after, before);
  EXPECT_EQ(kept.paint(face, {}, true), before);
}

TEST_F(BlockBodiesTest, BlocksOfOneLookAndWidthInAFrameShareTheirPartsWhateverTheBudgetDrops) {
  // From a budget that holds every part to one that holds only the newest image: under the small
  // ones the parts found for one block are dropped by those of the next, and every block still
  // looks as if drawn afresh.
  for (const qint64 budget : {qint64{4} * 1024 * 1024, qint64{300} * 80, qint64{1}}) {
    Painters painters;
    painters.bodies = BlockBodies(budget);
    const BlockFace face = faceOf("upcoming");
    for (int frame = 0; frame < 4; ++frame) {
      painters.bodies.beginFrame();
      // Two widths in turn within each frame, new ones in every frame as in a zoom.
      const double width = 90 * std::pow(1.03, frame);
      for (int i = 0; i < 6; ++i) {
        const QRectF rect(4.37 + i, 17.6, width + (i % 2) * 37, 52);
        const QImage direct = painters.paint(face, {}, false, 1, rect);
        EXPECT_LE(largestChannelDifference(direct, painters.paint(face, {}, true, 1, rect)),
                  kRounding)
            << "budget " << budget << " frame " << frame << " block " << i;
      }
    }
  }
}

TEST_F(BlockBodiesTest, DropsTheLeastRecentlyUsedBeyondItsBudgetAndDrawsHugeBlocksAfresh) {
  Painters painters;
  painters.bodies = BlockBodies(3 * 200 * 80);
  const BlockFace face = faceOf("upcoming");
  for (int i = 0; i < 6; ++i) painters.paint(face, {}, true, 1, kRect.adjusted(0, 0, i, 0));
  EXPECT_LE(painters.bodies.pixels(), 3 * 200 * 80);
  EXPECT_LT(painters.bodies.size(), 12);
  const int before = painters.bodies.renders();
  painters.paint(face, {}, true, 1, kRect.adjusted(0, 0, 5, 0));  // the newest is still kept
  EXPECT_EQ(painters.bodies.renders(), before);

  const QRectF huge(-1000.4, 17.6, BlockBodies::kMaxImageWidth + 10, 52);
  const QImage direct = painters.paint(face, {}, false, 1, huge);
  EXPECT_EQ(largestChannelDifference(direct, painters.paint(face, {}, true, 1, huge)), 0);
  EXPECT_EQ(painters.bodies.renders(), before);
}

}  // namespace
}  // namespace nolvex
