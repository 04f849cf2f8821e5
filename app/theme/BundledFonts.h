#pragma once
// Registers the fonts shipped as resources and maps the font choices' families onto them.

#include <QString>

namespace nolvex {

// The family that draws icon glyphs by their ligature names.
inline const QString kIconFontFamily = QStringLiteral("Material Icons");

// Loads the bundled font files once and installs the family substitutions; safe to call again.
void registerBundledFonts();

}  // namespace nolvex
