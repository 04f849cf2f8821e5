#pragma once
// The timeline as JSON: a list with one object per task row holding every user-visible field,
// the format the planner reads back in its own import.

#include <QByteArray>
#include <QString>
#include <functional>
#include <string_view>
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

// Takes the next bytes of the text, in order; false when they could not be kept.
using JsonBytesSink = std::function<bool(std::string_view bytes)>;

// The same bytes handed on a piece at a time, in order, as soon as each piece and all before it
// are made, so that a file can be written while later rows are still being turned into text and
// the whole text is never held at once. False when the watch was cancelled or the sink refused a
// piece; the pieces given until then are a beginning of the text only.
bool writeJsonUtf8(const std::vector<TaskBlock>& rows, const JsonBytesSink& sink,
                   const WorkWatch& watch = {});

}  // namespace nolvex
