/*
 * Checks the Gaussian blur against closed-form values of the normal distribution. The float pass
 * gets one lit pixel, so its result is the kernel itself, while the image functions get flat
 * colours and a half-plane at full and reduced working scales. Tolerances absorb sampling and
 * 8-bit rounding.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <cmath>
#include <numbers>
#include <vector>

#include "widgets/common/draw/GaussianBlur.h"

namespace nolvex {
namespace {

TEST(GaussianBlurTest, ImpulsePeaksAtTheNormalDensity) {
  constexpr int kSide = 61;
  std::vector<float> pixels(static_cast<size_t>(4) * kSide * kSide, 0.0f);
  // Four floats make a pixel, so the middle pixel (30, 30) starts at 4 × (30 × 61 + 30) = 7440. It
  // has 30 pixels, or 7.5 σ, on each side, so next to nothing of the kernel is lost at the edges.
  const size_t centre = static_cast<size_t>(4) * (30 * kSide + 30);
  for (size_t c = 0; c < 4; ++c) pixels[centre + c] = 1.0f;
  gaussianBlurPixels(pixels, kSide, kSide, 4.0);
  const double expected = 1.0 / (2 * std::numbers::pi * 16);
  EXPECT_NEAR(pixels[centre + 3], expected, 0.05 * expected);
  double total = 0;
  for (size_t i = 3; i < pixels.size(); i += 4) total += pixels[i];
  EXPECT_NEAR(total, 1.0, 1e-4);
  // One standard deviation out along an axis the density falls by e^-½.
  const size_t oneOut = static_cast<size_t>(4) * (30 * kSide + 34) + 3;
  EXPECT_NEAR(pixels[oneOut] / pixels[centre + 3], std::exp(-0.5), 0.02);
}

TEST(GaussianBlurTest, FlatImagesStayFlatAtEveryScale) {
  const QColor colors[] = {QColor(200, 40, 90), QColor(10, 120, 250, 128)};
  for (const QColor& color : colors) {
    QImage flat(170, 96, QImage::Format_ARGB32_Premultiplied);
    flat.fill(color);
    // Read back from the image, because premultiplied storage rounds the half-transparent colour
    // before any blur.
    const QRgb expected = flat.pixel(0, 0);
    for (double sigma : {0.5, 4.0, 10.0, 18.0, 70.0}) {
      for (double scale : {1.0, 0.5, 0.25}) {
        const QImage blurred = gaussianBlurred(flat, sigma, scale);
        ASSERT_EQ(blurred.size(), flat.size());
        for (int y = 0; y < blurred.height(); y += 7) {
          for (int x = 0; x < blurred.width(); x += 7) {
            const QRgb p = blurred.pixel(x, y);
            ASSERT_LE(std::abs(qRed(p) - qRed(expected)), 1) << sigma << " " << scale;
            ASSERT_LE(std::abs(qAlpha(p) - qAlpha(expected)), 1) << sigma << " " << scale;
          }
        }
      }
    }
  }
}

// The edge of a blurred half-plane follows the normal distribution function, whether the blur
// is worked at full or at reduced scale.
TEST(GaussianBlurTest, ReducedScaleKeepsTheEdgeProfile) {
  QImage half(400, 8, QImage::Format_ARGB32_Premultiplied);
  half.fill(Qt::transparent);
  {
    QPainter p(&half);
    p.fillRect(QRect(200, 0, 200, 8), Qt::white);
  }
  const double sigma = 16;
  for (double scale : {1.0, 0.5, 0.25}) {
    const QImage blurred = gaussianBlurred(half, sigma, scale);
    for (int dx : {-24, -16, -8, 0, 8, 16, 24}) {
      // Pixel 200 + dx has its centre dx + 0.5 right of the edge; dx = 0 gives 255 × 0.512, about
      // 131.
      const double expected = 255 * 0.5 * std::erfc(-(dx + 0.5) / (std::sqrt(2.0) * sigma));
      EXPECT_NEAR(qAlpha(blurred.pixel(200 + dx, 4)), expected, 8) << scale << " " << dx;
    }
  }
}

TEST(GaussianBlurTest, WorkingScaleRunsFromHalfToQuarter) {
  EXPECT_EQ(blurWorkingScale(1.0), 1.0);
  EXPECT_EQ(blurWorkingScale(4.0), 0.5);
  EXPECT_EQ(blurWorkingScale(10.0), 0.4);
  EXPECT_EQ(blurWorkingScale(18.0), 0.25);
  EXPECT_EQ(blurWorkingScale(70.0), 0.25);
  EXPECT_EQ(blurSigmaAtScale(3.0, 1.0), 3.0);
  // At a quarter scale σ 16 becomes 4, and a variance of 0.25 is taken off: √(16 - 0.25) ≈ 3.97.
  EXPECT_NEAR(blurSigmaAtScale(16.0, 0.25), std::sqrt(16.0 - 0.25), 1e-12);
}

TEST(GaussianBlurTest, NothingToBlurLeavesTheImage) {
  QImage image(5, 5, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::red);
  const QImage copy = image;
  gaussianBlurImage(image, 0);
  // The copy shares its pixels with the image, so equal pointers show that σ 0 did not even detach
  // it.
  EXPECT_EQ(image.constBits(), copy.constBits());
  QImage empty;
  gaussianBlurImage(empty, 4);
  EXPECT_TRUE(gaussianBlurred(empty, 4, 0.5).isNull());
}

}  // namespace
}  // namespace nolvex
