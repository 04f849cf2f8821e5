#pragma once
// What the canvas and board figures of the task document share: overlap and inside tests in
// which touching edges do not count, the figure scale, the page mark and a page's canvas.

#include <QPointF>
#include <QRectF>
#include <optional>

#include "models/canvas/CanvasContent.h"
#include "utils/export/pdf/layout/PdfElements.h"

namespace nolvex {

struct TaskBlock;

// Whether the rectangles share an area; edges that only touch do not.
bool figureRectsOverlap(const QRectF& a, const QRectF& b);
// left ≤ x < right and top ≤ y < bottom.
bool figureRectHolds(const QRectF& rect, const QPointF& point);
// The scale of a figure of the crop in a box 460 wide and boxHeight high, held between 0.05
// and 1, and further down only when the figure would be wider than the page's content.
double figureScale(const QRectF& crop, double boxHeight);
// "Nolvex", small and faint, at the bottom-left of an artboard page of that height.
PdfPlacement pageMarkPlacement(double pageHeight);

namespace TaskPdfCanvases {
// The decoded canvas of a page of the task; nothing when the page does not exist, its layout
// hides the canvas or its text cannot be read.
std::optional<CanvasContent> pageCanvas(const TaskBlock& task, int page);
}  // namespace TaskPdfCanvases

}  // namespace nolvex
