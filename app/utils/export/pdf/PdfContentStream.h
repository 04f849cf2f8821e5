#pragma once
// The content stream of a page: the drawing operators for its items, with the names of the
// fonts, pictures and opacity states that the page's resources hold.

#include <string>

#include "utils/export/pdf/layout/PdfPageItems.h"

namespace nolvex {

// Hands out the resource name of what a page draws, registering it with the page.
class PdfResourceNames {
 public:
  virtual ~PdfResourceNames() = default;
  virtual std::string fontName(PdfFace face) = 0;
  virtual std::string imageName(const std::shared_ptr<const PdfImageData>& image) = 0;
  virtual std::string opacityStateName(double fillOpacity, double strokeOpacity) = 0;
};

// The operators that draw the items on a page of the given height (items use a top-left
// origin, the stream the bottom-left one). Form fields draw nothing here.
std::string pdfContentStream(const PdfPageItems& items, double pageHeight, PdfResourceNames& names);

// The operators of a path whose points use a top-left origin, flipped against the height.
void appendPdfPathOperators(std::string& stream, const PdfPath& path, double pageHeight);

// A number as PDF operators write it: at most `decimals` decimals, no trailing zeros.
void appendPdfNumber(std::string& stream, double value, int decimals = 3);

}  // namespace nolvex
