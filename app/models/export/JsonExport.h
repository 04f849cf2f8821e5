#pragma once
// The timeline as JSON: a list with one object per task row holding every user-visible field,
// the format the planner reads back in its own import.

#include <QString>
#include <vector>

#include "core/Json.h"
#include "data/tables/TaskBlocks.h"

namespace nolvex {

// The list in the order given, two spaces of indent per level, characters outside ASCII as they
// are; invalid text in a field is replaced, never thrown. No rows give "[]".
QString buildJson(const std::vector<TaskBlock>& rows);

// The object of one row, keys in their fixed order.
Json taskExportObject(const TaskBlock& row);

}  // namespace nolvex
