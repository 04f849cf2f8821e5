#include "utils/export/pdf/fonts/PdfGlyphPicture.h"

#include <QGlyphRun>
#include <QImage>
#include <QPainter>
#include <cmath>

#include "utils/export/pdf/layout/PdfImageData.h"

namespace nolvex {
namespace {

// Pixels to the em of a glyph's picture: about the size at which colour emoji fonts keep their
// pictures, sharp in print at the sizes text is set in.
constexpr int kPdfGlyphPicturePixels = 128;

}  // namespace

PdfGlyphPicture pdfGlyphPicture(const QRawFont& font, quint32 glyph) {
  QRawFont sized = font;
  sized.setPixelSize(kPdfGlyphPicturePixels);
  const double advance =
      sized.advancesForGlyphIndexes(QList<quint32>{glyph}, QRawFont::UseDesignMetrics).value(0).x();
  // The advance across the line box, and whatever the glyph reaches beyond it.
  const QRectF area = QRectF(0, -sized.ascent(), advance, sized.ascent() + sized.descent())
                          .united(sized.boundingRect(glyph));
  constexpr double kThousandths = 1000.0 / kPdfGlyphPicturePixels;
  PdfGlyphPicture picture;
  picture.advance = advance * kThousandths;
  const int width = static_cast<int>(std::ceil(area.width()));
  const int height = static_cast<int>(std::ceil(area.height()));
  if (width <= 0 || height <= 0) return picture;
  picture.box = QRectF(area.left() * kThousandths, -(area.top() + height) * kThousandths,
                       width * kThousandths, height * kThousandths);
  QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QGlyphRun run;
  run.setRawFont(sized);
  run.setGlyphIndexes({glyph});
  run.setPositions({QPointF(-area.left(), -area.top())});
  QPainter painter(&image);
  painter.drawGlyphRun(QPointF(), run);
  painter.end();
  picture.image = PdfImageData::fromImage(image);
  return picture;
}

}  // namespace nolvex
