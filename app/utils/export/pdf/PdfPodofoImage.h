#pragma once
// A picture as an image object of a PDF file in the making.

#include <podofo/podofo.h>

#include <memory>

namespace nolvex {

struct PdfImageData;

// The image object of the picture: JPEG bytes as they are, RGB samples compressed with a
// soft mask of their alpha when they have one.
std::unique_ptr<PoDoFo::PdfImage> newPdfImage(PoDoFo::PdfMemDocument& document,
                                              const PdfImageData& image);

}  // namespace nolvex
