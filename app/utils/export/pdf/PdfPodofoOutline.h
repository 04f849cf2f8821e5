#pragma once
// The outline (bookmarks) of a PDF file in the making, from the marks of its laid-out pages.

#include <podofo/podofo.h>

#include "utils/export/pdf/layout/PdfPageItems.h"

namespace nolvex {

// Adds an entry per outline mark, in page order, nested by level, each leading to its mark's
// height on its page; the file then opens with the outline shown. Nothing without marks.
void addPdfOutline(PoDoFo::PdfMemDocument& document, const PdfLaidOutDocument& laidOut);

}  // namespace nolvex
