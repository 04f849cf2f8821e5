#include "widgets/common/draw/BoxShrink.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace nolvex {

namespace {

// Adds one source row to the block sums, two channels to a number (see shrinkByBlocks).
void addBlockRow(const QRgb* line, int width, int factor, uint32_t* agSums, uint32_t* rbSums) {
  for (int left = 0, bx = 0; left < width; left += factor, ++bx) {
    const int end = std::min(width, left + factor);
    uint32_t ag = 0;
    uint32_t rb = 0;
    for (int x = left; x < end; ++x) {
      const uint32_t p = line[x];
      ag += (p >> 8) & 0x00FF00FFu;
      rb += p & 0x00FF00FFu;
    }
    agSums[bx] += ag;
    rbSums[bx] += rb;
  }
}

// The same for a factor known when compiling, so the block's loop unrolls; the last, partial
// block goes the general way.
template <int kFactor>
void addBlockRow(const QRgb* line, int width, uint32_t* agSums, uint32_t* rbSums) {
  const int whole = width / kFactor;
  for (int bx = 0; bx < whole; ++bx) {
    const QRgb* block = line + bx * kFactor;
    uint32_t ag = 0;
    uint32_t rb = 0;
    for (int x = 0; x < kFactor; ++x) {
      const uint32_t p = block[x];
      ag += (p >> 8) & 0x00FF00FFu;
      rb += p & 0x00FF00FFu;
    }
    agSums[bx] += ag;
    rbSums[bx] += rb;
  }
  if (whole * kFactor < width) {
    addBlockRow(line + whole * kFactor, width - whole * kFactor, kFactor, agSums + whole,
                rbSums + whole);
  }
}

}  // namespace

QImage shrinkByBlocks(const QImage& image, int factor) {
  if (factor < 2 || image.isNull()) return image;
  if (factor > kMaxShrinkFactor) return {};
  const QImage source = image.format() == QImage::Format_ARGB32_Premultiplied
                            ? image
                            : image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  const int w = source.width();
  const int h = source.height();
  const int outW = (w + factor - 1) / factor;
  const int outH = (h + factor - 1) / factor;
  QImage out(outW, outH, QImage::Format_ARGB32_Premultiplied);
  // Sums of one row of blocks, two channels to a number in 16-bit halves (alpha and green,
  // red and blue): a block of at most 16 × 16 pixels cannot overflow them.
  std::vector<uint32_t> agSums(static_cast<size_t>(outW));
  std::vector<uint32_t> rbSums(static_cast<size_t>(outW));
  for (int by = 0; by < outH; ++by) {
    const int top = by * factor;
    const int rows = std::min(factor, h - top);
    auto* outLine = reinterpret_cast<QRgb*>(out.scanLine(by));
    std::fill(agSums.begin(), agSums.end(), 0u);
    std::fill(rbSums.begin(), rbSums.end(), 0u);
    for (int y = top; y < top + rows; ++y) {
      const auto* line = reinterpret_cast<const QRgb*>(source.constScanLine(y));
      if (factor == 4) {
        addBlockRow<4>(line, w, agSums.data(), rbSums.data());
      } else {
        addBlockRow(line, w, factor, agSums.data(), rbSums.data());
      }
    }
    for (int bx = 0; bx < outW; ++bx) {
      const uint32_t count = static_cast<uint32_t>(rows * std::min(factor, w - bx * factor));
      const auto mean = [count](uint32_t sum) { return static_cast<int>((sum + count / 2) / count); };
      const uint32_t ag = agSums[static_cast<size_t>(bx)];
      const uint32_t rb = rbSums[static_cast<size_t>(bx)];
      outLine[bx] = qRgba(mean(rb >> 16), mean(ag & 0xFFFFu), mean(rb & 0xFFFFu), mean(ag >> 16));
    }
  }
  return out;
}

}  // namespace nolvex
