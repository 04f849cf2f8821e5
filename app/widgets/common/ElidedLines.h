#pragma once
// Text wrapped at a width and cut with an ellipsis after a number of lines.

#include <QFont>
#include <QString>

namespace nolvex {

// The text as wrapped lines joined by line breaks, the last kept line ending in "…" when more
// text did not fit or the line itself is wider than the width.
QString elidedLines(const QString& text, const QFont& font, int width, int maxLines);

}  // namespace nolvex
