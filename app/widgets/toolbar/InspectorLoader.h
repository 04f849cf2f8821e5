#pragma once
// The toolbar's loader of the inspector's views: the home screen's one load of that part, shared,
// so the part loads once for the life of the process and later callers do not wait.

#include <functional>

#include "core/Result.h"

namespace nolvex {

class Container;

// Calls done with the outcome: at once when the inspector has loaded, else when its load ends.
void loadInspectorViews(Container& container, std::function<void(const Status&)> done);

}  // namespace nolvex
