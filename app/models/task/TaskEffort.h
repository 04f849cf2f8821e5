#pragma once
// How much effort a checklist step takes, stored by name.

#include <QString>
#include <optional>

namespace nolvex {

enum class TaskEffort { none, low, medium, high };

namespace TaskEffortX {
QString name(TaskEffort effort);
// The effort of an exact stored name; an unmatched name or none reads as none.
TaskEffort parse(const std::optional<QString>& storedName);
}  // namespace TaskEffortX

}  // namespace nolvex
