#pragma once
// Breaking a paragraph of styled spans into lines with the faces' built-in widths.

#include <QString>
#include <vector>

#include "utils/export/pdf/layout/PdfElements.h"
#include "utils/export/pdf/layout/PdfStyle.h"

namespace nolvex {

// A run of one style on a line; x is from the line's start.
struct PdfTextFragment {
  QString text;  // drawable characters only
  PdfTextStyle style;
  double x = 0;
  double width = 0;
};

struct PdfTextLine {
  std::vector<PdfTextFragment> fragments;
  double width = 0;  // without the spaces at its end
  double ascent = 0;
  double descent = 0;

  double height() const { return ascent + descent; }
};

// The lines of the paragraph in the width: broken at spaces, a word wider than the width
// between its characters, a line feed starting a new line; at most maxLines when it is set.
std::vector<PdfTextLine> breakPdfParagraph(const PdfParagraph& paragraph, double width);

// The width of the widest line when nothing wraps.
double pdfParagraphNaturalWidth(const PdfParagraph& paragraph);

}  // namespace nolvex
