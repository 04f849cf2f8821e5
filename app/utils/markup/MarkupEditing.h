#pragma once
// The typing tools' edits of markup text: inline markers, line prefixes and heading sizes.

#include <QString>

#include "utils/markup/MarkupEdit.h"

namespace nolvex {

// Wraps the selection in the marker, or removes the marker pair held by or around it; an empty
// selection gets the pair with the caret between. Out-of-range selections change nothing.
MarkupEdit toggleInlineMarker(const QString& text, qsizetype start, qsizetype end,
                              const QString& marker);

// Gives every line touched by the selection the prefix of kind ("bullet", "number", "todo",
// "quote"), or removes it when every such line has it already.
MarkupEdit toggleLinePrefix(const QString& text, qsizetype start, qsizetype end,
                            const QString& kind);

// Makes every line touched by the selection a heading of the size (1 to 3) or a plain line (0);
// a line already of that size becomes plain.
MarkupEdit setLineSize(const QString& text, qsizetype start, qsizetype end, int size);

}  // namespace nolvex
