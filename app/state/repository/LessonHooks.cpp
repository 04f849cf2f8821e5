#include "state/repository/LessonHooks.h"

#include "state/companion/CompanionTeachingCells.h"

namespace nolvex {

CompanionHooks lessonHooks(Ref& ref) {
  CompanionHooks hooks;
  hooks.finishLesson = [tutor = ref.read(companionTutorProvider)] { return tutor->finish(); };
  hooks.taughtRoutine = [learning = ref.read(companionLearningProvider)] {
    learning->taughtRoutine();
  };
  return hooks;
}

}  // namespace nolvex
