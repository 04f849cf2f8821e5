#pragma once
// The word count and reading time shown under a description: "221 words · 2 min read".

#include <QString>

namespace nolvex {

// Words are maximal runs of letters, numbers and apostrophes; empty text when there are none.
QString wordCountLabel(const QString& text);

}  // namespace nolvex
