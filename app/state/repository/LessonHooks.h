#pragma once
// The companion hooks bound to the process-wide tutor and word counter: new tasks are counted,
// read and offered to the lesson being taught, written texts are read, and completing a lesson
// command ends the lesson and counts the routine it taught.

#include "core/cells/Cells.h"
#include "state/repository/CompanionHooks.h"

namespace nolvex {

CompanionHooks lessonHooks(Ref& ref);

}  // namespace nolvex
