#pragma once
// Text that the standard faces cannot draw, laid out with the text shaping the window uses: Qt
// picks a font for each run of characters by what the installed fonts cover, orders the runs of
// right-to-left scripts, and joins and places the glyphs of complex scripts.

#include <QString>
#include <vector>

#include "utils/export/pdf/layout/PdfElements.h"
#include "utils/export/pdf/layout/PdfTextLayout.h"

namespace nolvex {

// Whether the paragraph holds a character above U+00FF and there is a Qt application to shape
// it (without one, such characters stay blank).
bool pdfParagraphNeedsShaping(const PdfParagraph& paragraph);

// The lines of the paragraph in the width, broken where its scripts allow. Each face asks for
// its DejaVu family (Sans, or Sans Mono for Courier) and Qt falls back from there; every
// fragment carries its glyphs, and a character no font has stays blank.
std::vector<PdfTextLine> shapePdfParagraph(const PdfParagraph& paragraph, double width);

// Whether the shaped text draws the character (one code point) with a glyph of some font, or
// draws nothing by its nature (a joiner or a variation selector).
bool pdfCanDrawCharacter(const QString& character);

}  // namespace nolvex
