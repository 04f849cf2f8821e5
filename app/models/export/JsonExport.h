#pragma once
// The timeline as JSON: a list with one object per task row holding every user-visible field,
// the format the planner reads back in its own import.

#include <QByteArray>
#include <QString>
#include <vector>

#include "data/tables/TaskBlocks.h"
#include "utils/WorkWatch.h"

namespace nolvex {

// The list in the order given, two spaces of indent per level, characters outside ASCII as they
// are; invalid text in a field is replaced, never thrown. No rows give "[]".
QString buildJson(const std::vector<TaskBlock>& rows);

// The same text as UTF-8 bytes, written row by row without a tree and without a second copy, so
// that its time grows with the rows alone. A cancelled watch stops it early with empty bytes.
QByteArray buildJsonUtf8(const std::vector<TaskBlock>& rows, const WorkWatch& watch = {});

}  // namespace nolvex
