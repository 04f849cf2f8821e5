#pragma once
// Breaking a paragraph of styled spans into lines: with the faces' built-in widths when the
// standard faces draw all of it, shaped with installed fonts otherwise.

#include <QString>
#include <memory>
#include <vector>

#include "utils/export/pdf/layout/PdfElements.h"
#include "utils/export/pdf/layout/PdfGlyphRun.h"
#include "utils/export/pdf/layout/PdfStyle.h"

namespace nolvex {

// A run of one style (and, when shaped, one font) on a line; x is from the line's left end.
struct PdfTextFragment {
  QString text;  // drawable characters only, or what the glyphs stand for
  PdfTextStyle style;
  double x = 0;
  double width = 0;
  std::shared_ptr<const PdfGlyphRun> glyphs;  // set when the text is shaped
};

struct PdfTextLine {
  std::vector<PdfTextFragment> fragments;  // left to right
  double width = 0;  // without the spaces at its end
  double ascent = 0;
  double descent = 0;
  bool rightToLeft = false;  // its paragraph reads from the right: start is the right edge

  double height() const { return ascent + descent; }
};

// The lines of the paragraph in the width: broken at spaces (or where the script allows), a
// word wider than the width between its characters, a line feed starting a new line; at most
// maxLines when it is set.
std::vector<PdfTextLine> breakPdfParagraph(const PdfParagraph& paragraph, double width);

// The width of the widest line when nothing wraps.
double pdfParagraphNaturalWidth(const PdfParagraph& paragraph);

}  // namespace nolvex
