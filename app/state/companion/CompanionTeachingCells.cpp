#include "state/companion/CompanionTeachingCells.h"

#include "state/repository/CompanionHooks.h"

namespace nolvex {

const Cell<std::shared_ptr<CompanionTutor>> companionTutorProvider{
    "companionTutorProvider", [](Ref&) { return std::make_shared<CompanionTutor>(); }};

const Cell<std::shared_ptr<CompanionLearning>> companionLearningProvider{
    "companionLearningProvider", [](Ref&) { return std::make_shared<CompanionLearning>(); }};

// The repository's hooks bound to the tutor and word counter above: new tasks are counted, read
// and offered to the lesson being taught, written texts are read, and completing a lesson command
// ends the lesson and counts the routine it taught.
const Cell<CompanionHooks> companionHooksProvider{
    "companionHooksProvider", [](Ref& ref) {
      auto learning = ref.read(companionLearningProvider);
      auto tutor = ref.read(companionTutorProvider);
      CompanionHooks hooks;
      hooks.sawNewTask = [learning, tutor](const TaskBlock& row, const QDateTime& now) {
        learning->sawTaskCreated();
        learning->sawText(row.title, QStringLiteral("title:") + row.id);
        if (const std::optional<QString> lesson = lessonNameIn(row.title)) {
          tutor->watch(*lesson, now);
        } else {
          tutor->saw(row.start.secsTo(row.end), now, row.start, row.title);
        }
      };
      hooks.sawText = [learning](const QString& text, const QString& fieldKey) {
        learning->sawText(text, fieldKey);
      };
      hooks.finishLesson = [tutor] { return tutor->finish(); };
      hooks.taughtRoutine = [learning] { learning->taughtRoutine(); };
      return hooks;
    }};

}  // namespace nolvex
