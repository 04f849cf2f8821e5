#include "widgets/common/draw/BoxShrink.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace nolvex {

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
      for (int bx = 0; bx < outW; ++bx) {
        const int left = bx * factor;
        const int columns = std::min(factor, w - left);
        uint32_t ag = 0;
        uint32_t rb = 0;
        for (int x = left; x < left + columns; ++x) {
          const uint32_t p = line[x];
          ag += (p >> 8) & 0x00FF00FFu;
          rb += p & 0x00FF00FFu;
        }
        agSums[static_cast<size_t>(bx)] += ag;
        rbSums[static_cast<size_t>(bx)] += rb;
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
