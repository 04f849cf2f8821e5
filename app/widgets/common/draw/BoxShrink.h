#pragma once
// Shrinks a premultiplied image by a whole factor, each new pixel the mean of the block it
// covers: the cheap, single-pass reduction to take before a blur.

#include <QImage>

namespace nolvex {

inline constexpr int kMaxShrinkFactor = 16;

// The image at 1/factor of its size (rounded up; the blocks at the right and bottom edges hold
// what is left); a factor below 2 gives the image back as it is, one above kMaxShrinkFactor a
// null image.
QImage shrinkByBlocks(const QImage& image, int factor);

}  // namespace nolvex
