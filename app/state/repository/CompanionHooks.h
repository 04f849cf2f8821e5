#pragma once
// What the repository tells the companion: each newly created task, so that it can count it,
// learn the words of its title and watch for a routine being taught, and each text the user
// writes into a task that may teach it words. Empty hooks do nothing.

#include <QDateTime>
#include <QString>
#include <functional>
#include <memory>

#include "data/tables/TaskBlocks.h"

namespace nolvex {

class CompanionLearning;
class CompanionTutor;

struct CompanionHooks {
  // Called after a task row is built and before it is written, with the time of creation.
  std::function<void(const TaskBlock& row, const QDateTime& now)> sawNewTask;
  // Called with a title, description or comment and the key of the field it was written into.
  std::function<void(const QString& text, const QString& fieldKey)> sawText;

  // Hooks that teach the shared learning counters and the routine tutor: a new task counts and
  // its title is read; a lesson command opens a lesson, any other task is offered as its step.
  static CompanionHooks teaching(std::shared_ptr<CompanionLearning> learning,
                                 std::shared_ptr<CompanionTutor> tutor);
};

}  // namespace nolvex
