/*
 * Checks the width presets, font choice, chart colours, series folding and gradient border of the
 * theme layer. Most tests compare returned values directly, while the border is painted into an
 * offscreen image and judged by the alpha of single pixels. The font test works on shared state:
 * applyFont changes what later AppTheme family and style calls return, so it ends by applying no
 * font id.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <cmath>

#include "theme/AppTheme.h"
#include "theme/ChartPalette.h"
#include "theme/GradientBoxBorder.h"
#include "theme/UiMetrics.h"

namespace nolvex {
namespace {

TEST(UiMetricsTest, NarrowWindowsGetTheTouchPreset) {
  // 699 and 700 lie on either side of the switch, so an off-by-one in the comparison fails here.
  const UiMetrics& narrow = UiMetrics::forWindowWidth(699);
  EXPECT_TRUE(narrow.touch);
  EXPECT_EQ(narrow.topBarHeight, 44);
  EXPECT_EQ(narrow.laneHeight, 56);
  const UiMetrics& wide = UiMetrics::forWindowWidth(700);
  EXPECT_FALSE(wide.touch);
  EXPECT_EQ(wide.topBarHeight, 30);
  EXPECT_EQ(wide.laneHeight, 58);

  // A true first argument gives the touch preset even at width 2000. With false, a missing or NaN
  // width must not count as narrow.
  EXPECT_TRUE(UiMetrics::forViewport(true, 2000).touch);
  EXPECT_FALSE(UiMetrics::forViewport(false, std::nullopt).touch);
  EXPECT_FALSE(UiMetrics::forViewport(false, std::nan("")).touch);
}

TEST(UiMetricsTest, BarButtonsAndLiftedText) {
  EXPECT_EQ(UiMetrics::desktop().barButtonHeight(), 22);
  EXPECT_EQ(UiMetrics::touchPreset().barButtonHeight(), 34);
  EXPECT_EQ(UiMetrics::desktop().textSize(12), 12);
  // The touch preset lifts small text only: 12 becomes 13.5 while 20 stays 20.
  EXPECT_DOUBLE_EQ(UiMetrics::touchPreset().textSize(12), 13.5);
  EXPECT_EQ(UiMetrics::touchPreset().textSize(20), 20);
}

TEST(AppThemeTest, FontLookupAndWritingFamily) {
  EXPECT_EQ(AppTheme::fontById(QStringLiteral("quicksand")).label, QStringLiteral("Candy"));
  EXPECT_EQ(AppTheme::fontById(QStringLiteral("nope")).id, QStringLiteral("default"));
  EXPECT_EQ(AppTheme::fontById(std::nullopt).displayFamily, QStringLiteral("SpaceGrotesk"));

  // With no font chosen the body family is unset, so "match" has no family to return, while a
  // writing font named outright still resolves.
  AppTheme::applyFont(std::nullopt);
  EXPECT_FALSE(AppTheme::bodyFamily().has_value());
  EXPECT_EQ(AppTheme::displayFamily(), QStringLiteral("SpaceGrotesk"));
  EXPECT_EQ(AppTheme::writingFamily(QStringLiteral("caveat")), QStringLiteral("Caveat"));
  EXPECT_FALSE(AppTheme::writingFamily(QStringLiteral("match")).has_value());

  AppTheme::applyFont(QStringLiteral("noble"));
  EXPECT_EQ(AppTheme::displayFamily(), QStringLiteral("Cinzel"));
  EXPECT_EQ(AppTheme::writingFamily(QStringLiteral("match")), QStringLiteral("Lora"));
  // An unknown writing id acts like "match" and follows the applied font's body family.
  EXPECT_EQ(AppTheme::writingFamily(QStringLiteral("unknown")), QStringLiteral("Lora"));
  const TextStyle heading =
      AppTheme::textStyle(TextRole::displaySmall, TarpinColors::darkDefault());
  EXPECT_EQ(heading.family, QStringLiteral("Cinzel"));
  EXPECT_EQ(heading.size, 28);
  EXPECT_EQ(AppTheme::textStyle(TextRole::bodyLarge, TarpinColors::darkDefault()).family,
            QStringLiteral("Lora"));
  AppTheme::applyFont(std::nullopt);
}

TEST(ChartPaletteTest, SlotsAreHeldInRange) {
  EXPECT_EQ(ChartPalette::slot(12, true), 0xFFE66767u);
  EXPECT_EQ(ChartPalette::slot(-1, true), 0xFF3987E5u);
  EXPECT_EQ(ChartPalette::slot(6, false), 0xFF4A3AA7u);
}

TEST(ChartPaletteTest, FoldsLongSeriesIntoSevenLeadersAndOther) {
  std::vector<ChartBar> eight;
  for (int i = 1; i <= 8; ++i) eight.push_back({QString::number(i), double(i)});
  EXPECT_EQ(foldToSlots(eight), eight);

  // The zero and negative bars drop out, leaving nine. The seven largest keep their input order,
  // and b and i merge into Other as 1 + 2 = 3; counting neg would have made it -1.
  std::vector<ChartBar> nine{{"a", 5}, {"b", 1}, {"c", 9}, {"d", 8},    {"e", 7},   {"f", 6},
                             {"g", 4}, {"h", 3}, {"i", 2}, {"zero", 0}, {"neg", -4}};
  const std::vector<ChartBar> expected{{"a", 5}, {"c", 9}, {"d", 8}, {"e", 7},
                                       {"f", 6}, {"g", 4}, {"h", 3}, {"Other", 3}};
  EXPECT_EQ(foldToSlots(nine), expected);

  // Equal values at the cut keep the earlier bar.
  std::vector<ChartBar> ties(9, ChartBar{"x", 1});
  for (int i = 0; i < 9; ++i) ties[i].label = QString::number(i);
  const auto folded = foldToSlots(ties);
  ASSERT_EQ(folded.size(), 8u);
  EXPECT_EQ(folded[6].label, QStringLiteral("6"));
  // Bars 7 and 8 fall past the cut, and 1 + 1 gives 2.
  EXPECT_EQ(folded[7], (ChartBar{"Other", 2}));
}

TEST(GradientBoxBorderTest, StrokesInsideTheRectangleByHalfItsWidth) {
  QImage image(100, 40, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  GradientBoxBorder border{AlignedGradient::diagonal({0xFFFF0000, 0xFFFF0000}), 2};
  {
    // The inner scope destroys the painter, which finishes its work on the image before pixels are
    // read.
    QPainter painter(&image);
    border.paint(painter, QRectF(0, 0, 100, 40));
  }
  // A stroke of width 2 covers columns 0 and 1 and leaves column 2 clear, so none of it falls
  // outside the rectangle.
  EXPECT_EQ(qAlpha(image.pixel(0, 20)), 255);
  EXPECT_EQ(qAlpha(image.pixel(1, 20)), 255);
  EXPECT_EQ(qAlpha(image.pixel(2, 20)), 0);
  EXPECT_EQ(qAlpha(image.pixel(99, 20)), 255);
  EXPECT_EQ(qAlpha(image.pixel(50, 39)), 255);
  EXPECT_EQ(qAlpha(image.pixel(50, 20)), 0);
  EXPECT_EQ(border.scale(2).width, 4);

  QImage untouched(10, 10, QImage::Format_ARGB32_Premultiplied);
  untouched.fill(Qt::transparent);
  {
    QPainter painter(&untouched);
    // A Qt pen of width 0 still draws a one-pixel line, so a zero-width border has to be checked
    // separately for drawing nothing.
    GradientBoxBorder{border.gradient, 0}.paint(painter, QRectF(0, 0, 10, 10), 3.0);
  }
  EXPECT_EQ(qAlpha(untouched.pixel(0, 5)), 0);
}

}  // namespace
}  // namespace nolvex
