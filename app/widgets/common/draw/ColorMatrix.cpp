/*
 * Folds a chain of colour matrices into one and runs an image through it in a single pass. The
 * filter first composes the matrices, then picks the cheapest way: nothing to do, a plain opacity
 * scaling in integers, or the full matrix in floats. Pixels are stored premultiplied, so the full
 * way divides by alpha, applies the weights, and multiplies by the new alpha and the opacity.
 * Images in another format are converted in place.
 */
#include "widgets/common/draw/ColorMatrix.h"

#include <algorithm>
#include <cmath>

namespace nolvex {

ColorMatrix ColorMatrix::identity() {
  ColorMatrix matrix;
  // The diagonal of rows five wide: indices 0, 6, 12 and 18.
  for (int i = 0; i < 4; ++i) matrix.m[static_cast<size_t>(i * 5 + i)] = 1.0;
  return matrix;
}

bool ColorMatrix::isIdentity() const {
  // The comparison is exact, so a matrix that is off by a rounding error takes the full pass.
  return *this == identity();
}

ColorMatrix composeColorMatrices(const ColorMatrix& second, const ColorMatrix& first) {
  ColorMatrix result;
  const auto& a = second.m;
  const auto& b = first.m;
  for (size_t i = 0; i < 4; ++i) {
    for (size_t j = 0; j < 5; ++j) {
      // Each matrix is treated as having a fifth row of 0 0 0 0 1, so only the constant column
      // picks up the second matrix's own constant. If the first adds 10 to red and the second
      // doubles red and adds 5, the result is 2 · 10 + 5 = 25.
      double sum = j == 4 ? a[i * 5 + 4] : 0.0;
      for (size_t k = 0; k < 4; ++k) sum += a[i * 5 + k] * b[k * 5 + j];
      result.m[i * 5 + j] = sum;
    }
  }
  return result;
}

ColorMatrix composeColorMatrices(std::span<const ColorMatrix> matrices) {
  ColorMatrix combined = ColorMatrix::identity();
  for (const ColorMatrix& matrix : matrices) {
    // The newer matrix goes in as the second one, since order matters. Values are not clamped
    // between steps, only after the combined matrix.
    if (!matrix.isIdentity()) combined = composeColorMatrices(matrix, combined);
  }
  return combined;
}

namespace {

// Scales every channel of premultiplied pixels by the opacity, which keeps them premultiplied.
void scaleColorFilterOpacity(QImage& image, double opacity) {
  // Fixed point with 256 as one: an opacity of 0.5 gives 128, and a channel of 200 becomes 200 ·
  // 128 >> 8 = 100. The opacity must already lie in 0..1.
  const int factor = static_cast<int>(std::lround(opacity * 256.0));
  for (int y = 0; y < image.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      const QRgb p = line[x];
      line[x] = qRgba((qRed(p) * factor) >> 8, (qGreen(p) * factor) >> 8, (qBlue(p) * factor) >> 8,
                      (qAlpha(p) * factor) >> 8);
    }
  }
}

}  // namespace

void applyColorFilter(QImage& image, std::span<const ColorMatrix> matrices, double opacity) {
  const ColorMatrix combined = composeColorMatrices(matrices);
  // A NaN would pass through clamp unchanged, so it is turned into fully transparent first.
  const double fade = std::isnan(opacity) ? 0.0 : std::clamp(opacity, 0.0, 1.0);
  const bool identity = combined.isIdentity();
  // Returns before the conversion below, so an untouched image also keeps its format.
  if (identity && fade >= 1.0) return;
  if (image.isNull()) return;
  if (image.format() != QImage::Format_ARGB32_Premultiplied) {
    image.convertTo(QImage::Format_ARGB32_Premultiplied);
  }
  if (identity) {
    scaleColorFilterOpacity(image, fade);
    return;
  }
  // Weights in float, with the constants brought from channel units to 0..1.
  std::array<float, 20> w{};
  for (size_t i = 0; i < 20; ++i) {
    // A constant of 51 becomes 0.2, matching channels that run from 0 to 1.
    w[i] = static_cast<float>(i % 5 == 4 ? combined.m[i] / 255.0 : combined.m[i]);
  }
  // Colour channels unpremultiplied to 0..1 by alpha, and alpha itself to 0..1.
  std::array<float, 256> unpremultiply{};
  // Entry 0 stays 0, so a fully transparent pixel reads as black without a division by zero. For a
  // red of 64 at alpha 128 the product is 0.5.
  for (int a = 1; a < 256; ++a)
    unpremultiply[static_cast<size_t>(a)] = 1.0f / static_cast<float>(a);
  const float outScale = static_cast<float>(255.0 * fade);
  for (int y = 0; y < image.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      const QRgb p = line[x];
      const int alpha = qAlpha(p);
      const float u = unpremultiply[static_cast<size_t>(alpha)];
      const float r = static_cast<float>(qRed(p)) * u;
      const float g = static_cast<float>(qGreen(p)) * u;
      const float b = static_cast<float>(qBlue(p)) * u;
      const float a = static_cast<float>(alpha) * (1.0f / 255.0f);
      const float outR = w[0] * r + w[1] * g + w[2] * b + w[3] * a + w[4];
      const float outG = w[5] * r + w[6] * g + w[7] * b + w[8] * a + w[9];
      const float outB = w[10] * r + w[11] * g + w[12] * b + w[13] * a + w[14];
      const float outA = w[15] * r + w[16] * g + w[17] * b + w[18] * a + w[19];
      // The new alpha in bytes, opacity included. Colours clamped to 1 are multiplied by it and so
      // cannot exceed it, which keeps the pixel premultiplied. With outA 1, an opacity of 0.5 and
      // outR 0.5 it is 127.5, giving alpha 128 and red 64 after rounding.
      const float premultiply = std::clamp(outA, 0.0f, 1.0f) * outScale;
      line[x] = qRgba(static_cast<int>(std::clamp(outR, 0.0f, 1.0f) * premultiply + 0.5f),
                      static_cast<int>(std::clamp(outG, 0.0f, 1.0f) * premultiply + 0.5f),
                      static_cast<int>(std::clamp(outB, 0.0f, 1.0f) * premultiply + 0.5f),
                      static_cast<int>(premultiply + 0.5f));
    }
  }
}

void applyColorFilter(QImage& image, const ColorMatrix& matrix, double opacity) {
  applyColorFilter(image, std::span<const ColorMatrix>(&matrix, 1), opacity);
}

}  // namespace nolvex
