#pragma once
// Starts the drag of a page block from a view that holds it (a card header, a group's child):
// the block's id as the drag's only data, under the chip of its kind anchored at the grab point.

#include <QPoint>

class QWidget;

namespace nolvex {

class Container;
struct PageBlock;

// Runs the drag to its end; answers whether the view was still alive afterwards.
bool runBlockDrag(Container& container, QWidget* source, const PageBlock& block, QPoint grab);

}  // namespace nolvex
