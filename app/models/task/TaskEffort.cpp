/*
 * Converts an effort to its stored name and back through one table, which lists the names in the
 * order of the enumerators.
 */
#include "models/task/TaskEffort.h"

#include <array>

#include "core/EnumNames.h"

namespace nolvex {

namespace {
constexpr EnumNames<TaskEffort, 4> kNames{{"none", "low", "medium", "high"}, TaskEffort::none};
}  // namespace

namespace TaskEffortX {

QString name(TaskEffort effort) {
  return kNames.nameOf(effort);
}

TaskEffort parse(const std::optional<QString>& storedName) {
  return kNames.parse(storedName);
}

}  // namespace TaskEffortX

}  // namespace nolvex
