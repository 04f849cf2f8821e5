#pragma once
// The small enumerations of a task: its state, priority, history event kinds, and the two
// never-stored kinds of a kept file and of a share card's leading figure.

#include <QString>
#include <chrono>

#include "core/EnumNames.h"

namespace nolvex {

enum class BlockState { upcoming, active, completed, missed, partial, cancelled };
enum class TaskPriority { none, low, medium, high, anyhow };
enum class HistoryEventType {
  created,
  moved,
  resized,
  split,
  duplicated,
  completed,
  missed,
  ratingSet,
  colorChanged,
  titleChanged,
  reopened,
  cancelled,
  resurfaced,
};
enum class StoredFileKind { attachment, voiceNote };
enum class TaskFlexHeroKind { duration, rating, done };

extern const EnumNames<BlockState, 6> kBlockStateNames;
extern const EnumNames<TaskPriority, 5> kTaskPriorityNames;
extern const EnumNames<HistoryEventType, 13> kHistoryEventTypeNames;

// Stored names are compared whole and case-sensitively; anything else reads as the default.
struct BlockStateX {
  static BlockState fromName(const QString& name) { return kBlockStateNames.fromName(name); }
  static QString name(BlockState state) { return kBlockStateNames.nameOf(state); }
  // The display word, e.g. "Upcoming".
  static QString label(BlockState state);
};

struct TaskPriorityX {
  static TaskPriority fromName(const QString& name) { return kTaskPriorityNames.fromName(name); }
  static QString name(TaskPriority priority) { return kTaskPriorityNames.nameOf(priority); }
  // "No priority", "Low priority", …, "Anyhow — no matter what".
  static QString label(TaskPriority priority);
  // How long after its end a task of this priority and planned length may still be finished.
  static std::chrono::microseconds graceDuration(TaskPriority priority,
                                                 std::chrono::microseconds planned);
};

}  // namespace nolvex
