#pragma once
// Flowing a document's parts into pages: the elements of a flow run from page to page, each page
// gets its footer once the page count is known, and fixed pages keep their own size.

#include "utils/export/pdf/layout/PdfElements.h"
#include "utils/export/pdf/layout/PdfPageItems.h"

namespace nolvex {

// Every page holds at least one line or element, so the layout always ends; an empty document
// is one empty page.
PdfLaidOutDocument layoutPdfContent(const PdfContent& content);

}  // namespace nolvex
