#include "models/task/TaskEffort.h"

#include <array>

#include "utils/EnumNames.h"

namespace nolvex {

namespace {
constexpr std::array<const char*, 4> kNames = {"none", "low", "medium", "high"};
}  // namespace

namespace TaskEffortX {

QString name(TaskEffort effort) {
  return enumName(kNames, effort);
}

TaskEffort parse(const std::optional<QString>& storedName) {
  return parseEnum(kNames, storedName, TaskEffort::none);
}

}  // namespace TaskEffortX

}  // namespace nolvex
