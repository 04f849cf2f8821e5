#pragma once
// The process-wide routine tutor and word counter that the task repository drives, through the
// hooks defined beside them.

#include <memory>

#include "core/cells/Cells.h"
#include "models/companion/CompanionLearning.h"
#include "models/companion/CompanionTutor.h"

namespace nolvex {

extern const Cell<std::shared_ptr<CompanionTutor>> companionTutorProvider;
extern const Cell<std::shared_ptr<CompanionLearning>> companionLearningProvider;

}  // namespace nolvex
