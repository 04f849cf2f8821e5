#pragma once
// The glyphs of a run of shaped text: the font they come from, where each one sits and the
// characters it stands for, so that a reader can copy the text back.

#include <QRawFont>
#include <QString>
#include <vector>

namespace nolvex {

struct PdfPlacedGlyph {
  quint32 glyph = 0;
  // The glyph's origin from the run's origin on its baseline, in units of the text size; y is
  // downward.
  double x = 0;
  double y = 0;
  QString text;  // empty when another glyph of the run stands for the characters
};

struct PdfGlyphRun {
  QRawFont font;
  std::vector<PdfPlacedGlyph> glyphs;  // left to right
  // What the font lacks of the asked style, drawn by slanting or thickening its glyphs.
  bool slanted = false;
  bool emboldened = false;
};

}  // namespace nolvex
