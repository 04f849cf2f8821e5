#pragma once
// The companion hooks through which completing a lesson command ends the tutor's lesson and
// counts the routine it taught, bound to the process-wide tutor and word counter.

#include "state/cells/Cells.h"
#include "state/repository/CompanionHooks.h"

namespace nolvex {

CompanionHooks lessonHooks(Ref& ref);

}  // namespace nolvex
