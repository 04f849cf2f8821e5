/*
 * Checks the luxe card backgrounds from the random numbers up to the finished picture. Pictures
 * are compared as a whole to show that design and seed decide them, and with single steps switched
 * off to show what a step adds. Where pixels would blur the answer, because strokes overlap, the
 * motif is painted onto a counting device that records drawings and opacity. Generators start from
 * fixed seeds, so a run can be repeated.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <algorithm>

#include "share/LuxeCountingDevice.h"
#include "widgets/share/LuxeBackgroundPainter.h"
#include "widgets/share/LuxeDesigns.h"

namespace nolvex {
namespace {

QImage paintLuxe(int design, std::int64_t seed, LuxePaintSteps steps = {}, double ratio = 1.0) {
  QImage image(static_cast<int>(360 * ratio), static_cast<int>(640 * ratio),
               QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.scale(ratio, ratio);
  LuxeBackgroundPainter luxe(design, seed);
  luxe.steps = steps;
  luxe.paint(painter);
  return image;
}

int strongestAlpha(const QImage& image) {
  int strongest = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) strongest = std::max(strongest, qAlpha(image.pixel(x, y)));
  }
  return strongest;
}

// The flags are given by position, with the motif second; reordering the fields of LuxePaintSteps
// would silently switch on another step.
LuxePaintSteps onlyMotif() { return {false, true, false, false, false}; }

TEST(LuxeXorshiftTest, KnownSequenceFromTheGoldenSeed) {
  Xorshift random(0x9e3779b9u);
  EXPECT_EQ(random.next(), 0x510C4619u);
  EXPECT_EQ(random.next(), 0xE02E553Eu);
  EXPECT_EQ(random.next(), 0x7BB98F3Au);
  Xorshift again(0x9e3779b9u);
  // A fresh generator is needed since the first has moved on by three numbers. Its first number,
  // 0x510C4619, divided by 2^32 gives about 0.3166.
  EXPECT_NEAR(again.unit(), 0.3165935336, 1e-10);
}

TEST(LuxeXorshiftTest, SeedsOfBothGenerators) {
  EXPECT_EQ(luxeMainSeed(0), 0x9e3779b9u);
  EXPECT_EQ(luxeMainSeed(0x9e3779b9), 0x9e3779b9u);
  EXPECT_EQ(luxeMainSeed(0x1'0000'0005LL), 5u);
  // A seed grown past 32 bits whose low half is 0 would freeze the generator.
  EXPECT_EQ(luxeMainSeed(0x1'0000'0000LL), 0x9e3779b9u);
  EXPECT_EQ(luxeGrainSeed(0), 0x1b873593u);
  EXPECT_EQ(luxeGrainSeed(0x1b873593), 0x9e3779b9u);
  // The two seeds share one main seed but not the grain seed;
  // ZeroSeedSharesFieldAndMotifButNotGrain rests on this.
  EXPECT_NE(luxeGrainSeed(0), luxeGrainSeed(0x9e3779b9));
}

TEST(LuxeDesignsTest, TwelveDesignsInOrderWithTheirPalettes) {
  const auto& combos = luxeCombos();
  ASSERT_EQ(combos.size(), 12u);
  EXPECT_EQ(combos[0].id, "noir_rose_guilloche");
  EXPECT_EQ(combos[0].palette.name, "Noir Rose");
  EXPECT_EQ(combos[2].id, "midnight_platinum_contour");
  EXPECT_EQ(combos[2].finish.vignette, 0);
  EXPECT_EQ(combos[7].palette.name, "Deco Ink Teal");
  EXPECT_EQ(combos[7].palette.metal.rgba(), 0xFFB87333u);
  EXPECT_EQ(combos[11].id, "noir_rose_contour");
  EXPECT_EQ(luxeComboAt(12).id, combos[0].id);
  // In C++ -1 % 12 is -1, so a negative index needs more than a plain remainder to reach design
  // 11.
  EXPECT_EQ(luxeComboAt(-1).id, combos[11].id);
  for (const LuxeCombo& combo : combos) EXPECT_LE(combo.opacity, kLuxeMotifOpacityCap);
}

TEST(LuxeBackgroundTest, OneDesignAndSeedAlwaysPaintOnePicture) {
  for (const int design : {0, 5, 8}) {
    EXPECT_EQ(paintLuxe(design, 42), paintLuxe(design, 42)) << design;
    EXPECT_NE(paintLuxe(design, 42), paintLuxe(design, 43)) << design;
  }
}

TEST(LuxeBackgroundTest, ZeroSeedSharesFieldAndMotifButNotGrain) {
  LuxePaintSteps noGrain;
  noGrain.grain = false;
  EXPECT_EQ(paintLuxe(1, 0, noGrain), paintLuxe(1, 0x9e3779b9, noGrain));
  EXPECT_NE(paintLuxe(1, 0), paintLuxe(1, 0x9e3779b9));
}

TEST(LuxeBackgroundTest, VignetteAndSheenOnlyWhereTheFinishAsks) {
  for (int design = 0; design < kLuxeDesignCount; ++design) {
    const LuxeCombo& combo = luxeComboAt(design);
    LuxePaintSteps noVignette;
    noVignette.vignette = false;
    LuxePaintSteps noSheen;
    noSheen.sheen = false;
    const QImage whole = paintLuxe(design, 7);
    // The comparison runs both ways: switching a step off must change the picture where the finish
    // asks for it and leave it alone where it does not, as for design 2 with its vignette of 0.
    EXPECT_EQ(whole == paintLuxe(design, 7, noVignette), combo.finish.vignette == 0) << design;
    EXPECT_EQ(whole == paintLuxe(design, 7, noSheen), !combo.finish.sheen) << design;
  }
}

TEST(LuxeBackgroundTest, MotifOpacityStaysUnderItsCap) {
  // Every pen and brush of every motif, and a design asking for far more.
  for (int design = 0; design <= kLuxeDesignCount; ++design) {
    // The extra round, index 12, wraps to design 0; its copy gets an opacity of 0.5 to show that
    // painting holds to the cap whatever the design says.
    LuxeCombo combo = luxeComboAt(design);
    if (design == kLuxeDesignCount) combo.opacity = 0.5;
    LuxeCountingDevice device;
    {
      QPainter painter(&device);
      Xorshift random(luxeMainSeed(3));
      paintLuxeMotif(painter, combo, QSizeF(360, 640), random);
    }
    EXPECT_GT(device.engine->drawings, 0) << design;
    EXPECT_LE(device.engine->strongestOpacity, kLuxeMotifOpacityCap + 1e-3) << design;
  }
  // Motifs whose strokes never cross show no pixel stronger than the cap.
  for (const int design : {5, 7, 10}) {
    // 18 of 255 is an opacity of about 0.07.
    EXPECT_LE(strongestAlpha(paintLuxe(design, 3, onlyMotif())), 18) << design;
  }
}

TEST(LuxeBackgroundTest, EmbossTriplesOnlyGuillocheAndContourStrokes) {
  struct Case {
    int design;
    int factor;
  };
  // Lattice (3) and quilted (6) are embossed designs whose lines and arcs are drawn once.
  const Case cases[] = {{0, 3}, {2, 3}, {4, 3}, {9, 3}, {11, 3}, {7, 1}, {3, 1}, {6, 1}, {8, 1}};
  for (const Case& c : cases) {
    auto drawingsOf = [](const LuxeCombo& combo) {
      LuxeCountingDevice device;
      {
        QPainter painter(&device);
        Xorshift random(luxeMainSeed(9));
        paintLuxeMotif(painter, combo, QSizeF(360, 640), random);
      }
      return device.engine->drawings;
    };
    // A copy with emboss off, painted from the same seed, gives the base count, so the ratio does
    // not depend on how many strokes the motif has.
    LuxeCombo plain = luxeComboAt(c.design);
    plain.finish.emboss = false;
    EXPECT_EQ(drawingsOf(luxeComboAt(c.design)), c.factor * drawingsOf(plain)) << c.design;
  }
  // Contour rings: L / 11 × 0.62 to the nearest whole number, one path each.
  LuxeCountingDevice device;
  {
    QPainter painter(&device);
    Xorshift random(1);
    paintLuxeMotif(painter, luxeComboAt(7), QSizeF(360, 640), random);
  }
  // With the card's height of 640 as L the formula gives 36.07, so 36.
  EXPECT_EQ(device.engine->drawings, 36);
}

TEST(LuxeBackgroundTest, MotifFadesInFromAnAnchorOutsideTheCard) {
  // Design 0 is anchored beyond the top-right corner.
  const QImage motif = paintLuxe(0, 11, onlyMotif());
  auto inkIn = [&motif](QRect area) {
    int ink = 0;
    // bottom() and right() name the last row and column inside a QRect, hence <=. Both areas
    // measure 120 × 160, so their sums can be compared.
    for (int y = area.top(); y <= area.bottom(); ++y) {
      for (int x = area.left(); x <= area.right(); ++x) ink += qAlpha(motif.pixel(x, y));
    }
    return ink;
  };
  const int nearCorner = inkIn(QRect(240, 0, 120, 160));
  EXPECT_GT(nearCorner, 0);
  EXPECT_GT(nearCorner, inkIn(QRect(0, 480, 120, 160)));
}

TEST(LuxeBackgroundTest, ExportAtRatioThreeMatchesThePreviewLayout) {
  const QImage preview = paintLuxe(4, 5, {true, true, false, true, true});
  const QImage exported = paintLuxe(4, 5, {true, true, false, true, true}, 3.0);
  ASSERT_EQ(exported.size(), QSize(1080, 1920));
  // Smooth scaling averages about nine exported pixels into one, so fine edges match the preview
  // just nearly; 6 of 255 is the allowed difference at the 920 sampled points.
  const QImage shrunk = exported.scaled(360, 640, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  int worst = 0;
  for (int y = 0; y < 640; y += 16) {
    for (int x = 0; x < 360; x += 16) {
      const QRgb a = preview.pixel(x, y);
      const QRgb b = shrunk.pixel(x, y);
      worst = std::max({worst, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                        std::abs(qBlue(a) - qBlue(b))});
    }
  }
  EXPECT_LE(worst, 6);
}

TEST(LuxeBackgroundTest, RepaintsOnlyForANewDesignOrSeed) {
  const LuxeBackgroundPainter current(3, 10);
  EXPECT_FALSE(current.shouldRepaint(LuxeBackgroundPainter(3, 10)));
  // 15 wraps to design 3, so the two would paint the same picture.
  EXPECT_FALSE(current.shouldRepaint(LuxeBackgroundPainter(15, 10)));
  EXPECT_TRUE(current.shouldRepaint(LuxeBackgroundPainter(4, 10)));
  EXPECT_TRUE(current.shouldRepaint(LuxeBackgroundPainter(3, 11)));
}

}  // namespace
}  // namespace nolvex
