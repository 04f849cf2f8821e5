#pragma once
// A 4 × 5 colour matrix and the filter that applies it, with an opacity, to a painted image.

#include <QImage>
#include <array>
#include <span>

namespace nolvex {

// Twenty numbers read row by row: the rows give the output red, green, blue and alpha; the
// columns weigh the input red, green, blue and alpha and add a constant in channel units
// (0..255). The colour is taken unpremultiplied.
struct ColorMatrix {
  std::array<double, 20> m{};

  static ColorMatrix identity();
  bool isIdentity() const;
  bool operator==(const ColorMatrix&) const = default;
};

// The matrix that applies `first` and then `second`.
ColorMatrix composeColorMatrices(const ColorMatrix& second, const ColorMatrix& first);
// The one matrix that applies the matrices in order (the identity for none).
ColorMatrix composeColorMatrices(std::span<const ColorMatrix> matrices);

// Runs every pixel of a premultiplied ARGB32 image through the matrices in order (composed into
// one pass), clamps each channel and multiplies the result by the opacity (clamped to 0..1).
// With only identity matrices and opacity 1 the image is not touched at all.
void applyColorFilter(QImage& image, std::span<const ColorMatrix> matrices, double opacity = 1.0);
void applyColorFilter(QImage& image, const ColorMatrix& matrix, double opacity = 1.0);

}  // namespace nolvex
