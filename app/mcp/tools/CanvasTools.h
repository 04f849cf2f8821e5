#pragma once
// The canvas tools of the core list: reading a page's sketch canvas as text and adding a note, a
// shape or an image to it.

#include <QList>
#include <QPointF>
#include <memory>

#include "core/Json.h"
#include "mcp/McpTool.h"
#include "models/canvas/CanvasStroke.h"

namespace nolvex {

class TaskRepository;
struct CanvasContent;

namespace CanvasTools {

using Repository = std::shared_ptr<TaskRepository>;

McpTool getCanvas(Repository repository);
McpTool addCanvasNote(Repository repository);
McpTool addCanvasShape(Repository repository);
McpTool addCanvasImage(Repository repository);

// The spot for a new note or image: the start, moved (24, 24) while a text item lies closer than
// 18 units, at most 20 times; other items are not looked at.
QPointF _freeCanvasSpot(const CanvasContent& canvas, QPointF start);
// "points": a non-empty array of objects with numeric "x" and "y", in order.
QList<QPointF> _requiredPoints(const Json& args);
// "tool": exactly one of pen, line, arrow, rect, ellipse.
CanvasTool _requiredCanvasTool(const Json& args);

}  // namespace CanvasTools
}  // namespace nolvex
