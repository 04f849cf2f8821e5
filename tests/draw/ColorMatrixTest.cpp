#include <gtest/gtest.h>

#include <QImage>

#include "widgets/common/draw/ColorMatrix.h"

namespace nolvex {
namespace {

// The ambience's colour filter at saturation 0: every colour row is the luminance weights.
ColorMatrix greyMatrix() {
  ColorMatrix matrix;
  for (size_t row = 0; row < 3; ++row) {
    matrix.m[row * 5] = 0.213;
    matrix.m[row * 5 + 1] = 0.715;
    matrix.m[row * 5 + 2] = 0.072;
  }
  matrix.m[18] = 1.0;
  return matrix;
}

// Swaps red and blue and lifts green to 0.8 × green + 20, so that no channel needs clamping.
ColorMatrix swapMatrix() {
  ColorMatrix matrix;
  matrix.m[2] = 1.0;
  matrix.m[6] = 0.8;
  matrix.m[9] = 20.0;
  matrix.m[10] = 1.0;
  matrix.m[18] = 1.0;
  return matrix;
}

QImage sampleImage() {
  QImage image(16, 4, QImage::Format_ARGB32_Premultiplied);
  for (int x = 0; x < 16; ++x) {
    for (int y = 0; y < 4; ++y) {
      image.setPixelColor(x, y, QColor(x * 16, 255 - x * 9, y * 60, 255 - y * 50));
    }
  }
  return image;
}

TEST(ColorMatrixTest, SaturationZeroTurnsRedIntoItsLuminance) {
  QImage image(3, 1, QImage::Format_ARGB32_Premultiplied);
  image.fill(QColor(255, 0, 0));
  applyColorFilter(image, greyMatrix());
  const QRgb p = image.pixel(1, 0);
  EXPECT_EQ(qRed(p), 54);
  EXPECT_EQ(qGreen(p), 54);
  EXPECT_EQ(qBlue(p), 54);
  EXPECT_EQ(qAlpha(p), 255);
}

TEST(ColorMatrixTest, IdentityCostsNoPassAndLeavesEveryBit) {
  QImage image = sampleImage();
  const QImage before = image;
  const ColorMatrix identities[] = {ColorMatrix::identity(), ColorMatrix::identity()};
  applyColorFilter(image, identities);
  // Still sharing the untouched pixels: the filter did not even detach the image.
  EXPECT_EQ(image.constBits(), before.constBits());
  EXPECT_EQ(image, before);
  EXPECT_TRUE(ColorMatrix::identity().isIdentity());
  EXPECT_FALSE(greyMatrix().isIdentity());
}

TEST(ColorMatrixTest, MatricesComposeIntoOnePassWithTheSameResult) {
  QImage oneByOne = sampleImage();
  applyColorFilter(oneByOne, swapMatrix());
  applyColorFilter(oneByOne, greyMatrix());
  QImage composed = sampleImage();
  const ColorMatrix both[] = {swapMatrix(), greyMatrix()};
  applyColorFilter(composed, both);
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 16; ++x) {
      const QRgb a = oneByOne.pixel(x, y);
      const QRgb b = composed.pixel(x, y);
      EXPECT_LE(std::abs(qRed(a) - qRed(b)), 1);
      EXPECT_LE(std::abs(qGreen(a) - qGreen(b)), 1);
      EXPECT_LE(std::abs(qAlpha(a) - qAlpha(b)), 1);
    }
  }
  const ColorMatrix product = composeColorMatrices(greyMatrix(), swapMatrix());
  // Grey after the swap: red weighs what was blue, and the lifted green shows in every row.
  EXPECT_NEAR(product.m[0], 0.072, 1e-12);
  EXPECT_NEAR(product.m[1], 0.715 * 0.8, 1e-12);
  EXPECT_NEAR(product.m[2], 0.213, 1e-12);
  EXPECT_NEAR(product.m[4], 0.715 * 20, 1e-12);
}

TEST(ColorMatrixTest, ChannelsClampAndOpacityScalesPremultipliedColour) {
  QImage image(2, 1, QImage::Format_ARGB32_Premultiplied);
  image.setPixelColor(0, 0, QColor(250, 10, 100));
  image.setPixelColor(1, 0, QColor(0, 0, 0, 0));
  ColorMatrix brighten = ColorMatrix::identity();
  brighten.m[4] = 60;   // red + 60, beyond the top
  brighten.m[9] = -40;  // green - 40, below the bottom
  applyColorFilter(image, brighten, 0.5);
  const QRgb p = image.pixel(0, 0);
  EXPECT_EQ(qAlpha(p), 128);
  EXPECT_NEAR(qRed(p), 128, 1);
  EXPECT_EQ(qGreen(p), 0);
  EXPECT_NEAR(qBlue(p), 50, 1);
  EXPECT_EQ(image.pixel(1, 0), 0u);

  QImage faded = sampleImage();
  applyColorFilter(faded, ColorMatrix::identity(), 0.0);
  EXPECT_EQ(faded.pixel(5, 2), 0u);
}

}  // namespace
}  // namespace nolvex
