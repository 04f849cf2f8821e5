#pragma once
// The text operators of a shaped run: its glyphs by their codes in the embedded fonts, each at
// the place the shaping gave it.

#include <string>

#include "utils/export/pdf/PdfContentStream.h"

namespace nolvex {

// Appends a BT … ET object that draws the item's glyphs in its colour; a glyph without a code
// is left out.
void appendPdfGlyphOperators(std::string& stream, const PdfTextItem& text, double pageHeight,
                             PdfResourceNames& names);

}  // namespace nolvex
