/*
 * Hands the callback to the shared deferred load of the inspector part, which reports its status
 * through it.
 */
#include "widgets/toolbar/InspectorLoader.h"

#include "core/cells/Container.h"
#include "state/shell/DeferredLoads.h"
#include "widgets/home/HomeDeferredParts.h"

namespace nolvex {

void loadInspectorViews(Container& container, std::function<void(const Status&)> done) {
  container.read(deferredLoadsProvider)->load(kInspectorPart)->onFinished(std::move(done));
}

}  // namespace nolvex
