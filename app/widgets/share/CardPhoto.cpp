#include "widgets/share/CardPhoto.h"

#include <QImageReader>
#include <algorithm>
#include <cmath>

namespace nolvex {

QImage readCardPhoto(const QString& path, QSize target, QString* error) {
  auto fail = [error](const QString& reason) {
    if (error) *error = reason;
    return QImage();
  };
  if (target.isEmpty()) return fail(QStringLiteral("nothing to draw"));
  QImageReader reader(path);
  reader.setAutoTransform(true);
  const QSize full = reader.size();
  if (!full.isValid() || full.isEmpty()) {
    return fail(reader.canRead() ? QStringLiteral("the picture has no size")
                                 : QStringLiteral("not a picture this app can read"));
  }
  // Cover the target: the scale at which the shorter fit fills it, never enlarging on decode.
  const double cover = std::max(static_cast<double>(target.width()) / full.width(),
                                static_cast<double>(target.height()) / full.height());
  const double scale = std::min(1.0, cover);
  const QSize decoded(std::max(1, static_cast<int>(std::ceil(full.width() * scale))),
                      std::max(1, static_cast<int>(std::ceil(full.height() * scale))));
  // What the decoder holds at once: a JPEG decodes straight at a reduced scale (down to an
  // eighth a side), every other format decodes whole before it is scaled.
  const qint64 wholePixels = static_cast<qint64>(full.width()) * full.height();
  const qint64 decodedPixels = static_cast<qint64>(decoded.width()) * decoded.height();
  const bool decodesScaled = reader.format() == "jpeg" || reader.format() == "jpg";
  const qint64 heldPixels = decodesScaled ? std::max(decodedPixels, wholePixels / 64) : wholePixels;
  if (heldPixels > kCardPhotoPixelLimit) return fail(QStringLiteral("the picture is too large"));
  if (scale < 1.0) reader.setScaledSize(decoded);
  QImage image = reader.read();
  if (image.isNull()) return fail(reader.errorString());
  image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  const QImage covering =
      image.scaled(target, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
  return covering.copy((covering.width() - target.width()) / 2,
                       (covering.height() - target.height()) / 2, target.width(),
                       target.height());
}

}  // namespace nolvex
