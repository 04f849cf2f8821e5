#pragma once
// The export reading of inline markup: "**" bold, "~~" strike, a backtick code, "_" italic.

#include <QList>
#include <QString>

#include "utils/markup/MarkupSpan.h"

namespace nolvex {

// The runs of the text with their styles, markers removed; adjacent equal styles merged.
QList<MarkupSpan> parseInline(const QString& text);

// Whether any run of parseInline carries a flag.
bool hasInlineMarkup(const QString& text);

}  // namespace nolvex
