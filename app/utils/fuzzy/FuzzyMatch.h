#pragma once
// Typo-tolerant matching of a query against the words of a lower-cased text.

#include <QString>
#include <QStringView>

namespace nolvex {

// Typos a query of this length may carry: 0 up to 3 characters, 1 up to 6, 2 beyond.
int allowedTypos(qsizetype queryLength);

// The edit distance of a and b over 16-bit units, or limit + 1 as soon as it must exceed limit.
int boundedEditDistance(QStringView a, QStringView b, int limit);

// Whether the query occurs in the text, or lies within its allowed typos of a word of the text
// (or of a prefix of that word close to the query's length).
bool fuzzyContains(QStringView text, QStringView query);

}  // namespace nolvex
