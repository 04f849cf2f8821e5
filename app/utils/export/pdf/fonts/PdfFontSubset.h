#pragma once
// The glyphs of an installed font that a document uses, cut out of its outlines (TrueType or
// CFF) as a font program of their own for the file to embed.

#include <QByteArray>
#include <QRawFont>
#include <QRectF>
#include <QString>
#include <map>
#include <optional>
#include <set>

namespace nolvex {

struct PdfFontSubset {
  enum class Outlines { trueType, cff };
  Outlines outlines = Outlines::trueType;
  QByteArray program;  // a TrueType font file, or a bare CFF program
  // The code the file writes for each glyph of the source font: its index in the subset, or
  // its CID in a CID-keyed CFF program.
  std::map<quint32, quint16> codes;
  // By code, the advance in thousandths of the size.
  std::map<quint16, int> widths;
  // In thousandths of the size.
  QRectF box;  // x and y upward, from the origin
  double ascent = 0;
  double descent = 0;  // negative below the baseline
  double capHeight = 0;
  double italicAngle = 0;  // in degrees, negative leaning right
  bool fixedPitch = false;
};

// The subset of the glyphs; nothing when the font has no outlines this can cut (a font of
// pictures, such as colour emoji) or its tables are malformed.
std::optional<PdfFontSubset> pdfFontSubset(const QRawFont& font, const std::set<quint32>& glyphs);

}  // namespace nolvex
