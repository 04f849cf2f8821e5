#pragma once
// Text as the standard PDF fonts can draw it: the folding of common typographic characters to
// Latin-1, the characters the fonts lack, and the drawable form of a text (or of a text that is
// shaped with installed fonts instead).

#include <QString>
#include <QStringList>

namespace nolvex {

// Replaces dashes, curly quotes, the ellipsis, the middle dot and the stars by their plain
// Latin-1 forms ("–" and "—" by "-", "…" by "...", "·" by "-", "★" by "*", …).
QString latinFolded(const QString& text);

// The characters whose code point lies above U+00FF, each once, in the order of their first
// occurrence; a surrogate pair counts as one character, an unpaired surrogate as itself.
QStringList charactersAboveLatin1(const QString& text);

// What the fonts draw of a text: a character above U+00FF becomes one space (so the words
// around it stay apart), control characters (C0, DEL and C1) are left out, and everything else
// is kept. The result holds only code points the WinAnsi encoding shares with Latin-1.
QString drawableLatin1(const QString& text);

// What shaping draws of a text: control characters are left out and an unpaired surrogate
// becomes one space; everything else is kept.
QString shapableText(const QString& text);

}  // namespace nolvex
