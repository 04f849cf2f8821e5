/*
 * Maps a task priority to a fixed, opaque ARGB colour.
 */
#include "models/task/PriorityColors.h"

namespace nolvex {

QRgb priorityColor(TaskPriority priority) {
  switch (priority) {
    case TaskPriority::none:
      return 0xFF6C6880;
    case TaskPriority::low:
      return 0xFF4C8BF5;
    case TaskPriority::medium:
      return 0xFFF5A623;
    case TaskPriority::high:
      return 0xFFEF4A6E;
    case TaskPriority::anyhow:
      return 0xFFFF3D00;
  }
  // Reached only by a value outside the enumerators, which gets the colour of none.
  return 0xFF6C6880;
}

}  // namespace nolvex
