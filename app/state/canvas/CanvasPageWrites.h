#pragma once
// Where a page's drawing is read from a task row and the only places it is written: its canvas
// JSON and the canvas section's place on the page.

#include <QString>
#include <optional>

namespace nolvex {

class Container;
struct TaskBlock;

// Page 1's canvas column, or the canvas JSON of that extra page; none when the page does not
// exist or the pages cannot be read.
std::optional<QString> pageCanvasJson(const TaskBlock& row, int page);

// One undo step of the repository ("Edit canvas" on page 1, "Edit page" otherwise); a failure
// is printed and leaves the drawing shown as it is.
void storePageCanvas(Container& container, const QString& taskId, int page,
                     const std::optional<QString>& json);

// Hides the canvas section of the page, keeping the sections hidden there already.
void removeCanvasFromPage(Container& container, const TaskBlock& row, int page);

}  // namespace nolvex
