#pragma once
// The content stream of a page (or of a form field's look): the drawing operators for its
// items, with the names of the fonts, pictures and opacity states that its resources hold.

#include <QRawFont>
#include <map>
#include <string>

#include "utils/export/pdf/layout/PdfPageItems.h"

namespace nolvex {

// How one glyph of shaped text is written: in which embedded font, with which code, and how
// far that font moves on after it.
struct PdfGlyphCode {
  int font = 0;
  quint16 code = 0;
  int codeBytes = 2;
  double width = 0;  // in thousandths of the size
};

// Hands out the resource name of what a page draws, registering it with the page.
class PdfResourceNames {
 public:
  virtual ~PdfResourceNames() = default;
  virtual std::string fontName(PdfFace face) = 0;
  virtual std::string imageName(const std::shared_ptr<const PdfImageData>& image) = 0;
  virtual std::string opacityStateName(double fillOpacity, double strokeOpacity) = 0;
  // The codes of the glyphs of a font that shaped text uses; null when it has none to write.
  virtual const std::map<quint32, PdfGlyphCode>* glyphCodes(const QRawFont& font) = 0;
  // The name of an embedded font of glyphCodes.
  virtual std::string embeddedFontName(int font) = 0;
};

// The operators that draw the items on a page of the given height (items use a top-left
// origin, the stream the bottom-left one). Form fields draw nothing here.
std::string pdfContentStream(const PdfPageItems& items, double pageHeight, PdfResourceNames& names);

// The operators of a path whose points use a top-left origin, flipped against the height.
void appendPdfPathOperators(std::string& stream, const PdfPath& path, double pageHeight);

// A number as PDF operators write it: at most `decimals` decimals, no trailing zeros.
void appendPdfNumber(std::string& stream, double value, int decimals = 3);

// A value as upper-case hexadecimal digits of that many bytes (a code in a hex string or a CMap).
void appendPdfHex(std::string& stream, unsigned value, int bytes);

// The operator that sets a colour, "rg" for filling or "RG" for stroking, with its operands.
void appendPdfColor(std::string& stream, const PdfRgb& color, const char* op);

}  // namespace nolvex
