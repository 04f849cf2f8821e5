/*
 * Builds the companion hooks as closures over the learning and tutor objects. Both are read here
 * once and captured, so the hooks do not use ref after the call.
 */
#include "state/repository/LessonHooks.h"

#include "models/companion/CompanionTutor.h"
#include "state/companion/CompanionTeachingCells.h"

namespace nolvex {

CompanionHooks lessonHooks(Ref& ref) {
  auto learning = ref.read(companionLearningProvider);
  auto tutor = ref.read(companionTutorProvider);
  CompanionHooks hooks;
  hooks.sawNewTask = [learning, tutor](const TaskBlock& row, const QDateTime& now) {
    learning->sawTaskCreated();
    learning->sawText(row.title, QStringLiteral("title:") + row.id);
    if (const std::optional<QString> lesson = lessonNameIn(row.title)) {
      // A title that names a lesson starts the tutor's watch on it.
      tutor->watch(*lesson, now);
    } else {
      // The length is in seconds: 1800 for 10:00 to 10:30.
      tutor->saw(row.start.secsTo(row.end), now, row.start, row.title);
    }
  };
  hooks.sawText = [learning](const QString& text, const QString& fieldKey) {
    learning->sawText(text, fieldKey);
  };
  hooks.finishLesson = [tutor] { return tutor->finish(); };
  hooks.taughtRoutine = [learning] { learning->taughtRoutine(); };
  return hooks;
}

}  // namespace nolvex
