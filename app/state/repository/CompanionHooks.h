#pragma once
// What the repository tells the companion: each newly created task, so that it can count it,
// learn the words of its title and watch for a routine being taught; each text the user writes
// into a task that may teach it words; and, when a lesson command is completed, the end of the
// lesson. Empty hooks do nothing.

#include <QDateTime>
#include <QString>
#include <functional>
#include <optional>

#include "core/cells/Cells.h"
#include "data/tables/TaskBlocks.h"
#include "models/companion/CompanionRoutine.h"

namespace nolvex {

struct CompanionHooks {
  // Called after a task row is built and before it is written, with the time of creation.
  std::function<void(const TaskBlock& row, const QDateTime& now)> sawNewTask;
  // Called with a text the user wrote (a title, description, comment or daily note) and the key
  // of the field or source it came from.
  std::function<void(const QString& text, const QString& fieldKey)> sawText;
  // Ends the open lesson; the routine it taught, or none without a lesson or steps.
  std::function<std::optional<CompanionRoutine>()> finishLesson;
  // Counts one more taught routine.
  std::function<void()> taughtRoutine;
};

// The hooks the repository of the container is made with. Declared here and defined by the
// companion's state, which binds them to its process-wide tutor and word counter: the repository
// below it never names the companion.
extern const Cell<CompanionHooks> companionHooksProvider;

}  // namespace nolvex
