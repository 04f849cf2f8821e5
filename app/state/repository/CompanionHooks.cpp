/*
 * Binds the repository's hooks to the companion's word learning and tutor. The hooks share
 * ownership of both, and finishLesson and taughtRoutine stay empty here.
 */
#include "state/repository/CompanionHooks.h"

#include "models/companion/CompanionLearning.h"
#include "models/companion/CompanionTutor.h"

namespace nolvex {

CompanionHooks CompanionHooks::teaching(std::shared_ptr<CompanionLearning> learning,
                                        std::shared_ptr<CompanionTutor> tutor) {
  CompanionHooks hooks;
  hooks.sawNewTask = [learning, tutor](const TaskBlock& row, const QDateTime& now) {
    learning->sawTaskCreated();
    learning->sawText(row.title, QStringLiteral("title:") + row.id);
    // A title naming a lesson opens the watch; any other task goes to the tutor with its length in
    // seconds.
    if (const std::optional<QString> lesson = lessonNameIn(row.title)) {
      tutor->watch(*lesson, now);
    } else {
      tutor->saw(row.start.secsTo(row.end), now, row.start, row.title);
    }
  };
  hooks.sawText = [learning](const QString& text, const QString& fieldKey) {
    learning->sawText(text, fieldKey);
  };
  return hooks;
}

}  // namespace nolvex
