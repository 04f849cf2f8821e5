/*
 * Holds the stored names of the task enumerations, their display labels and the grace rule that
 * depends on priority. Stored names and labels are separate: changing a label alters only what is
 * shown, while changing a stored name makes existing rows read as the table's default.
 */
#include "models/task/TaskEnums.h"

#include <cmath>

namespace nolvex {

const EnumNames<BlockState, 6> kBlockStateNames{
    {"upcoming", "active", "completed", "missed", "partial", "cancelled"}, BlockState::upcoming};
const EnumNames<TaskPriority, 5> kTaskPriorityNames{{"none", "low", "medium", "high", "anyhow"},
                                                    TaskPriority::none};
const EnumNames<HistoryEventType, 13> kHistoryEventTypeNames{
    {"created", "moved", "resized", "split", "duplicated", "completed", "missed", "ratingSet",
     "colorChanged", "titleChanged", "reopened", "cancelled", "resurfaced"},
    HistoryEventType::created};

QString TaskPriorityX::label(TaskPriority priority) {
  switch (priority) {
    case TaskPriority::none:
      return QStringLiteral("No priority");
    case TaskPriority::low:
      return QStringLiteral("Low priority");
    case TaskPriority::medium:
      return QStringLiteral("Medium priority");
    case TaskPriority::high:
      return QStringLiteral("High priority");
    case TaskPriority::anyhow:
      return QStringLiteral("Anyhow — no matter what");
  }
  return {};
}

QString BlockStateX::label(BlockState state) {
  switch (state) {
    case BlockState::upcoming:
      return QStringLiteral("Upcoming");
    case BlockState::active:
      return QStringLiteral("Active");
    case BlockState::completed:
      return QStringLiteral("Completed");
    case BlockState::missed:
      return QStringLiteral("Missed");
    case BlockState::partial:
      return QStringLiteral("Partial");
    case BlockState::cancelled:
      return QStringLiteral("Cancelled");
  }
  // A value outside the enumeration reads like the default state here, while the priority label
  // above falls back to empty text.
  return QStringLiteral("Upcoming");
}

// The grace is a share of the planned length for medium and high, and a fixed day for anyhow,
// however short the task. For one planned hour, medium gives 12 minutes and high 30.
std::chrono::microseconds TaskPriorityX::graceDuration(TaskPriority priority,
                                                       std::chrono::microseconds planned) {
  const auto share = [&](double factor) {
    // The count is rounded to the nearest whole microsecond, with halves going away from zero:
    // half of 3 becomes 2.
    return std::chrono::microseconds(
        static_cast<qint64>(std::llround(factor * static_cast<double>(planned.count()))));
  };
  switch (priority) {
    case TaskPriority::none:
    case TaskPriority::low:
      return std::chrono::microseconds(0);
    case TaskPriority::medium:
      return share(0.2);
    case TaskPriority::high:
      return share(0.5);
    case TaskPriority::anyhow:
      return std::chrono::seconds(86400);
  }
  return std::chrono::microseconds(0);
}

}  // namespace nolvex
