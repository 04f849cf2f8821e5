#include "widgets/companion/CompanionTint.h"

#include <array>

namespace nolvex {
namespace {

// value × factor / 255, rounded, for every 8-bit value.
std::array<quint8, 256> tintScale(int factor) {
  std::array<quint8, 256> table{};
  for (int value = 0; value < 256; ++value) {
    table[static_cast<std::size_t>(value)] = static_cast<quint8>((value * factor + 127) / 255);
  }
  return table;
}

}  // namespace

QImage tintCompanionSheet(const QImage& sheet, QRgb coat) {
  QImage tinted = sheet.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  if (tinted.isNull()) return tinted;
  // In premultiplied form a colour channel already carries the pixel's alpha, so it is scaled
  // by the coat's channel and the coat's alpha alike; the alpha only by the coat's alpha.
  const int alpha = qAlpha(coat);
  const auto red = tintScale((qRed(coat) * alpha + 127) / 255);
  const auto green = tintScale((qGreen(coat) * alpha + 127) / 255);
  const auto blue = tintScale((qBlue(coat) * alpha + 127) / 255);
  const auto opacity = tintScale(alpha);
  for (int y = 0; y < tinted.height(); ++y) {
    auto* row = reinterpret_cast<QRgb*>(tinted.scanLine(y));
    for (int x = 0; x < tinted.width(); ++x) {
      const QRgb pixel = row[x];
      row[x] = qRgba(red[static_cast<std::size_t>(qRed(pixel))],
                     green[static_cast<std::size_t>(qGreen(pixel))],
                     blue[static_cast<std::size_t>(qBlue(pixel))],
                     opacity[static_cast<std::size_t>(qAlpha(pixel))]);
    }
  }
  return tinted;
}

}  // namespace nolvex
