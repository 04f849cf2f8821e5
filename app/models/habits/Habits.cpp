#include "models/habits/Habits.h"

#include "models/task/TaskBlockX.h"

namespace nolvex {

bool Habits::marks(const TaskBlock& task) {
  for (const QString& tag : TaskBlockX::tags(task)) {
    if (tag.trimmed().toLower() == QLatin1String("habit")) return true;
  }
  return false;
}

}  // namespace nolvex
