#pragma once
// The four heavy views of the home screen that load on demand.

#include "state/shell/DeferredLoads.h"

namespace nolvex {

extern const DeferredPart kSettingsPart;
extern const DeferredPart kPageCanvasPart;
extern const DeferredPart kInspectorPart;
extern const DeferredPart kGameCanvasPart;

}  // namespace nolvex
