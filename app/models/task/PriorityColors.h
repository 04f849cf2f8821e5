#pragma once
// The colour every view marks a task priority with.

#include <QRgb>

#include "models/task/TaskEnums.h"

namespace nolvex {

QRgb priorityColor(TaskPriority priority);

}  // namespace nolvex
