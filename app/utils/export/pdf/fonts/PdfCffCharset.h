#pragma once
// The character identifiers of the glyphs of a CID-keyed CFF font program, which a PDF file
// writes in place of glyph indices.

#include <QByteArray>
#include <optional>
#include <vector>

namespace nolvex {

// For each glyph index, its CID from the program's charset; an empty list when the program is
// not CID-keyed (its glyph indices are then written as they are); nothing when the program is
// malformed.
std::optional<std::vector<quint16>> cffGlyphCids(const QByteArray& program);

}  // namespace nolvex
