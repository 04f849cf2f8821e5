#pragma once
// The Qt character format of one styled run of live markup.

#include <QTextCharFormat>

#include "utils/markup/StyledText.h"

namespace nolvex {

// Only the fields the run sets; the rest comes from the document's default format.
QTextCharFormat charFormatOf(const RunStyle& style);

}  // namespace nolvex
