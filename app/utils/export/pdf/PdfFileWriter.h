#pragma once
// Turns laid-out pages into the bytes of a PDF file: standard fonts without embedding, subsets
// of the installed fonts that shaped text uses, Flate compressed pages, pictures, outline, form
// fields, and no document metadata.

#include <QByteArray>

#include "core/Result.h"

namespace nolvex {

struct PdfLaidOutDocument;

// A failure of the PDF library comes back as an error, never as an exception.
Result<QByteArray> writePdfFile(const PdfLaidOutDocument& document);

}  // namespace nolvex
