/*
 * Computes a marble colour from a position and five floats, and samples it over an image. The
 * position is centred, bent by four rounds of sines and turned into two waves that weigh the
 * colours against each other. Nothing is kept between calls, so equal uniforms and size give an
 * equal picture.
 */
#include "widgets/hero/MarbleFormula.h"

#include <algorithm>
#include <cmath>

namespace nolvex {

// Single precision like the shader, line for line, so both draw the same marble.
std::array<float, 3> marbleColorAt(float x, float y, const MarbleUniforms& u) {
  const float w = u[0];
  const float h = u[1];
  // Both axes are divided by the height, which keeps the pattern's proportions: y runs from -1.25
  // to 1.25, and x at 16:9 from about -2.22 to 2.22.
  float px = 2.5f * (x - 0.5f * w) / h;
  float py = 2.5f * (y - 0.5f * h) / h;
  const float t = 0.15f * u[2] * u[3];
  for (int i = 1; i < 5; ++i) {
    const auto n = static_cast<float>(i);
    px += 0.55f / n * std::sin(1.7f * n * py + t + 1.3f * n);
    // Uses the px just changed in this round, so swapping the two lines would give another
    // pattern.
    py += 0.55f / n * std::cos(1.3f * n * px - t + 0.7f * n);
  }
  const float v = 0.5f + 0.5f * std::sin(2.0f * px + 1.2f * py);
  const float s = 0.5f + 0.5f * std::cos(1.6f * py - 0.8f * px);
  // The high power leaves only the crests bright: 0.9 becomes about 0.28, while 0.5 all but
  // vanishes.
  const float vein = std::pow(v, 12.0f);
  const float mixW = 0.6f * s * s;
  std::array<float, 3> c{};
  constexpr std::array<float, 3> kInk{0.02f, 0.03f, 0.09f};
  constexpr std::array<float, 3> kDeep{0.17f, 0.11f, 0.40f};
  constexpr std::array<float, 3> kSea{0.09f, 0.34f, 0.50f};
  constexpr std::array<float, 3> kVein{0.32f, 0.30f, 0.36f};
  for (size_t i = 0; i < 3; ++i) {
    const float base = kInk[i] + (kDeep[i] - kInk[i]) * v;
    c[i] = base + (kSea[i] - base) * mixW + kVein[i] * vein;
  }
  if (u[4] > 0.5f) {
    const float grey = (c[0] * 0.299f + c[1] * 0.587f + c[2] * 0.114f) * 1.6f;
    c = {grey, grey, grey};
  }
  for (float& channel : c) channel = std::clamp(channel, 0.0f, 1.0f);
  return c;
}

QImage renderMarble(const MarbleUniforms& uniforms, QSize pixels) {
  if (pixels.isEmpty() || uniforms[0] <= 0 || uniforms[1] <= 0) return {};
  QImage image(pixels, QImage::Format_RGB32);
  // Area units per image pixel: 800 over 100 pixels gives 8, so the samples lie at 4, 12 and so on
  // up to 796.
  const float sx = uniforms[0] / static_cast<float>(pixels.width());
  const float sy = uniforms[1] / static_cast<float>(pixels.height());
  for (int row = 0; row < pixels.height(); ++row) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(row));
    const float y = (static_cast<float>(row) + 0.5f) * sy;
    for (int col = 0; col < pixels.width(); ++col) {
      const auto c = marbleColorAt((static_cast<float>(col) + 0.5f) * sx, y, uniforms);
      line[col] =
          qRgb(static_cast<int>(c[0] * 255.0f + 0.5f), static_cast<int>(c[1] * 255.0f + 0.5f),
               static_cast<int>(c[2] * 255.0f + 0.5f));
    }
  }
  return image;
}

}  // namespace nolvex
