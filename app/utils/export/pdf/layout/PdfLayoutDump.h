#pragma once
// The laid-out pages as JSON, so that the geometry of a document can be checked and compared
// without reading PDF bytes.

#include "core/Json.h"

namespace nolvex {

struct PdfLaidOutDocument;

// {"pages": [{"number", "width", "height", "outline": [{"title", "level", "y"}], "items": [...]}]}
// where each item has a "kind" (text, shape, image, field, clip, mark), its box ("x", "y",
// "width", "height", top-left origin, rounded to a thousandth) and what it draws; a clip holds
// its own "items", a field the items of its look as "appearance" (from the field's top-left),
// and text drawn with shaped glyphs names the "font" they come from.
Json pdfLayoutDump(const PdfLaidOutDocument& document);

}  // namespace nolvex
