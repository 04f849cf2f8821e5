#pragma once
// A glyph of a font whose glyphs are pictures (colour emoji), drawn into a picture that the
// file shows in its place.

#include <QRawFont>
#include <QRectF>
#include <memory>

namespace nolvex {

struct PdfImageData;

struct PdfGlyphPicture {
  std::shared_ptr<const PdfImageData> image;  // null when the glyph draws nothing
  // In thousandths of the size, from the glyph's origin with y upward.
  QRectF box;
  double advance = 0;
};

PdfGlyphPicture pdfGlyphPicture(const QRawFont& font, quint32 glyph);

}  // namespace nolvex
