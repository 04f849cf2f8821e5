#pragma once
// The share host the planner publishes to and imports from, and start-up's binding of the live
// one.

#include <memory>

#include "core/cells/Cells.h"

namespace nolvex {

class Container;
class ShareHost;

// An AbsentShareHost unless start-up binds the live host.
extern const Cell<std::shared_ptr<ShareHost>> shareHostProvider;

// Binds the live host on this build's web host, with the bound accounts gateway's token as its
// token source; after the accounts gateway is bound, before anything reads the cell.
void bindShareHost(Container& container);

}  // namespace nolvex
