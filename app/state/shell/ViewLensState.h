#pragma once
// Taking the present layout (workspace view, board grouping, table sort) as a lens, and putting a
// lens's layout back.

#include <optional>

#include "models/lens/ViewLens.h"

namespace nolvex {

class Container;

// All four parts set: the view and grouping names, the sort column, descending = not ascending.
ViewLens captureViewLens(Container& container);
// None changes nothing; otherwise each part that names a known value is set on its own, and a sort
// column sets the table sort, ascending unless the lens says descending.
void applyViewLens(Container& container, const std::optional<ViewLens>& lens);

}  // namespace nolvex
