#pragma once
// The mark of a profile block: an emoji or up to two user-perceived characters.

#include <QString>

namespace nolvex {

inline constexpr int kProfileMarkGraphemes = 2;
// What an empty mark shows.
inline const QString kProfileMarkFallback = QStringLiteral("\U0001F642");

// The trimmed text cut to its first two grapheme clusters, so a flag or a family emoji counts as
// one character.
QString tidyProfileMark(const QString& text);

}  // namespace nolvex
