/*
 * Draws the marble once with OpenGL offscreen and once with the CPU formula, from the same
 * uniforms, and compares the two by their mean channel difference, in colour and in mono.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <cmath>

#include "widgets/hero/GlMarbleOffscreen.h"
#include "widgets/hero/MarbleShader.h"

namespace nolvex {
namespace {

constexpr QSize kReadBack(160, 90);

// Reads both pictures over the size of a, so they must be equally large; the caller asserts that
// first. Alpha is left out.
double meanChannelDifference(const QImage& a, const QImage& b) {
  double total = 0;
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      const QRgb p = a.pixel(x, y);
      const QRgb q = b.pixel(x, y);
      total += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) +
               std::abs(qBlue(p) - qBlue(q));
    }
  }
  return total / (3.0 * a.width() * a.height());
}

TEST(MarbleGlTest, TheGpuDrawsTheSameMarbleAsTheCpu) {
  const auto source = loadMarbleSource(QString::fromLatin1(kMarbleShaderPath));
  ASSERT_TRUE(source.has_value());
  for (float mono : {0.0f, 1.0f}) {
    const MarbleUniforms uniforms{160, 90, 33.3f, 1.0f, mono};
    const auto gpu = renderMarbleWithGl(*source, uniforms, kReadBack);
    if (!gpu) GTEST_SKIP() << "no GL context on this display: only the CPU half is checked";
    const QImage cpu = renderMarble(uniforms, kReadBack);
    ASSERT_EQ(gpu->size(), cpu.size());
    // A mean lets single pixels differ between the two renderers as long as the whole stays within
    // 2 of 255 steps.
    EXPECT_LT(meanChannelDifference(*gpu, cpu), 2.0) << "mono " << mono;
    // A slight tint could hide in the mean, so grey is checked at every pixel.
    if (mono == 1.0f) {
      for (int y = 0; y < gpu->height(); ++y) {
        for (int x = 0; x < gpu->width(); ++x) {
          const QRgb p = gpu->pixel(x, y);
          ASSERT_TRUE(qRed(p) == qGreen(p) && qGreen(p) == qBlue(p)) << x << "," << y;
        }
      }
    }
  }
}

}  // namespace
}  // namespace nolvex
