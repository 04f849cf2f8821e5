#pragma once
// The toolbar's one-tap block: thirty minutes from now in the default lane, then the only
// selected task.

#include "core/Result.h"
#include "data/tables/TaskBlocks.h"

namespace nolvex {

class Container;

inline constexpr qint64 kQuickCreateSeconds = 1800;

// One "Create block" step; the lane placement may move the block. A failed write changes no
// selection and is returned.
Result<TaskBlock> quickCreate(Container& container);

}  // namespace nolvex
