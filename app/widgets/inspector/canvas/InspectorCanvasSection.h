#pragma once
// The drawing section of a page as the inspector shows it: a collapsed card that opens the page
// full screen, stores through the repository and can be removed from the page.

#include <QString>

class QWidget;

namespace nolvex {

class Container;
class DrawingCanvasSection;
struct TaskBlock;

enum class CanvasPlacement {
  // In the page's list of sections, with a remove button.
  sectionList,
  // Where a page-canvas block places it in the page's block layout.
  placedBlock,
};

// Keyed "canvas-<task>-<page>" in the section list and "canvas-placed-<task>-<page>" in a block.
DrawingCanvasSection* makeInspectorCanvasSection(Container& container, const TaskBlock& row,
                                                 int page, bool readingLocked,
                                                 CanvasPlacement placement,
                                                 QWidget* parent = nullptr);

}  // namespace nolvex
