/*
 * Gives a MathView a formula and checks its size hint and its rendered pixels, then checks that a
 * refused formula empties the view again.
 */
#include <gtest/gtest.h>

#include <QImage>

#include "widgets/common/MathView.h"

namespace nolvex {
namespace {

TEST(MathViewTest, TakesTheFormulasSizeAndDrawsItInItsColour) {
  MathView view;
  ASSERT_TRUE(view.setFormula("E = mc^2", 17, QColor(0xFF3987E5)));
  EXPECT_TRUE(view.parsed());
  const QSize size = view.sizeHint();
  EXPECT_GT(size.width(), 40);
  EXPECT_GT(size.height(), 12);
  view.resize(size);
  const QImage shot = view.grab().toImage();
  int inked = 0;
  for (int y = 0; y < shot.height(); ++y) {
    for (int x = 0; x < shot.width(); ++x) {
      const QColor pixel = shot.pixelColor(x, y);
      // Blue must be within 40 of 0xE5 and red below 0x60, which rules out a white background with
      // its red of 255.
      if (pixel.alpha() > 200 && std::abs(pixel.blue() - 0xE5) < 40 && pixel.red() < 0x60) ++inked;
    }
  }
  EXPECT_GT(inked, 20);

  EXPECT_FALSE(view.setFormula("\\frac{a}", 17, Qt::black));
  EXPECT_FALSE(view.parsed());
  EXPECT_EQ(view.sizeHint(), QSize(0, 0));
  EXPECT_TRUE(MathView().sizeHint().isEmpty());
}

}  // namespace
}  // namespace nolvex
