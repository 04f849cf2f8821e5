#include "widgets/timeline/TallFill.h"

#include <algorithm>
#include <cmath>

namespace nolvex {
namespace {

// Rows per band: under the raster engine's threshold for handing work to its threads.
constexpr int kBandRows = 64;

}  // namespace

void fillTall(QPainter& painter, const QRectF& rect, const QBrush& brush) {
  const QTransform& toDevice = painter.deviceTransform();
  const double rows = rect.height() * std::abs(toDevice.m22());
  if (toDevice.type() > QTransform::TxScale || toDevice.m22() <= 0 || rows <= kBandRows) {
    painter.fillRect(rect, brush);
    return;
  }
  // Bands end on whole device rows, so no row is covered twice by halves of a smoothed edge.
  const double scale = toDevice.m22();
  const double offset = toDevice.dy();
  const double deviceBottom = rect.bottom() * scale + offset;
  double top = rect.top();
  double deviceRow = std::floor(top * scale + offset) + kBandRows;
  while (deviceRow < deviceBottom) {
    const double bottom = (deviceRow - offset) / scale;
    painter.fillRect(QRectF(rect.left(), top, rect.width(), bottom - top), brush);
    top = bottom;
    deviceRow += kBandRows;
  }
  painter.fillRect(QRectF(rect.left(), top, rect.width(), rect.bottom() - top), brush);
}

void drawTallImage(QPainter& painter, QPointF at, const QImage& image) {
  const QTransform& toDevice = painter.deviceTransform();
  const qreal ratio = image.devicePixelRatio();
  // Bands at a fractional ratio would begin between logical pixels and be resampled.
  if (image.height() <= kBandRows || ratio != std::round(ratio) ||
      toDevice.type() > QTransform::TxScale || toDevice.m11() != ratio ||
      toDevice.m22() != ratio) {
    painter.drawImage(at, image);
    return;
  }
  for (int row = 0; row < image.height(); row += kBandRows) {
    const int rows = std::min(kBandRows, image.height() - row);
    painter.drawImage(QRectF(at.x(), at.y() + row / ratio, image.width() / ratio, rows / ratio),
                      image, QRectF(0, row, image.width(), rows));
  }
}

}  // namespace nolvex
