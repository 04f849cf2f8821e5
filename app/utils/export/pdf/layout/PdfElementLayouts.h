#pragma once
// The layout of each kind of element, shared by the files of the layout engine.

#include <vector>

#include "utils/export/pdf/layout/PdfBlockLayout.h"

namespace nolvex {

PdfBlock layoutPdfParagraph(const PdfParagraph& paragraph, double width);
PdfBlock layoutPdfHeading(const PdfHeading& heading, double width);
PdfBlock layoutPdfRule(const PdfRule& rule, double width);
PdfBlock layoutPdfTable(const PdfTable& table, double width, const PdfLayoutLimits& limits);
PdfBlock layoutPdfBullet(const PdfBullet& bullet, double width, const PdfLayoutLimits& limits);
PdfBlock layoutPdfBox(const PdfBox& box, double width, const PdfLayoutLimits& limits);
PdfBlock layoutPdfRow(const PdfRow& row, double width, const PdfLayoutLimits& limits);
PdfBlock layoutPdfWrap(const PdfWrap& wrap, double width, const PdfLayoutLimits& limits);
PdfBlock layoutPdfDrawing(const PdfDrawing& drawing, double width, const PdfLayoutLimits& limits);
PdfBlock layoutPdfPicture(const PdfPicture& picture, double width, const PdfLayoutLimits& limits);
PdfBlock layoutPdfFormField(const PdfFormField& field, double width);
PdfBlock layoutPdfStack(const PdfStack& stack, const PdfLayoutLimits& limits);

// The items of absolutely placed children, from the top-left of their parent.
PdfPageItems placePdfChildren(const std::vector<PdfPlacement>& children);

// The widths that a row's items or a table's columns get in the width, less the gaps. Fixed
// extents keep their width; natural ones take their natural width (shrunk together when they
// do not fit) and flex ones share the rest by weight. When `naturalFills` is set and there is no
// flex extent, the natural ones share the rest in proportion to their natural widths instead.
std::vector<double> pdfExtentWidths(const std::vector<PdfExtent>& extents,
                                    const std::vector<double>& naturalWidths, double gaps,
                                    double width, bool naturalFills);

}  // namespace nolvex
