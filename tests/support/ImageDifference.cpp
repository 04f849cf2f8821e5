/*
 * Walks two images pixel by pixel and keeps the widest gap seen in a single channel.
 */
#include "support/ImageDifference.h"

#include <QImage>
#include <algorithm>
#include <cstdlib>

namespace nolvex {

int largestChannelDifference(const QImage& a, const QImage& b) {
  // One common 32-bit format lets the scan lines be read as QRgb. Premultiplying turns fully
  // transparent pixels into zeros, whatever colour they carried.
  const QImage first = a.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  const QImage second = b.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  int largest = 0;
  for (int y = 0; y < first.height(); ++y) {
    const auto* lineA = reinterpret_cast<const QRgb*>(first.constScanLine(y));
    const auto* lineB = reinterpret_cast<const QRgb*>(second.constScanLine(y));
    for (int x = 0; x < first.width(); ++x) {
      const QRgb p = lineA[x];
      const QRgb q = lineB[x];
      // Red 10 against 12 and blue 30 against 25 give 5, not the sum.
      largest = std::max({largest, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                          std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))});
    }
  }
  return largest;
}

}  // namespace nolvex
