#pragma once
// The rules for a task's icon text: at most three user-perceived characters, drawn smaller the
// more it holds.

#include <QString>

namespace nolvex {

inline constexpr int kIconGraphemeLimit = 3;

// The number of grapheme clusters in the text.
int iconGraphemeCount(const QString& text);
// The trimmed text cut to its first three grapheme clusters; empty means no icon.
QString clampIcon(const QString& text);
// 17 for one character or none, 14 for two, 12 for three or more.
int iconFontSize(const QString& icon);

}  // namespace nolvex
