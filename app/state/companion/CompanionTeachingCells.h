#pragma once
// The process-wide routine tutor and word counter that the task repository drives.

#include <memory>

#include "models/companion/CompanionLearning.h"
#include "models/companion/CompanionTutor.h"
#include "state/cells/Cells.h"

namespace nolvex {

extern const Cell<std::shared_ptr<CompanionTutor>> companionTutorProvider;
extern const Cell<std::shared_ptr<CompanionLearning>> companionLearningProvider;

}  // namespace nolvex
