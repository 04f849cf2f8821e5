#include "state/companion/CompanionTeachingCells.h"

namespace nolvex {

const Cell<std::shared_ptr<CompanionTutor>> companionTutorProvider{
    "companionTutorProvider", [](Ref&) { return std::make_shared<CompanionTutor>(); }};

const Cell<std::shared_ptr<CompanionLearning>> companionLearningProvider{
    "companionLearningProvider", [](Ref&) { return std::make_shared<CompanionLearning>(); }};

}  // namespace nolvex
