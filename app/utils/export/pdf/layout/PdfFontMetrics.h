#pragma once
// The built-in metrics of the standard faces: glyph widths of the WinAnsi codes and the line
// box that the layout gives a size.

#include <QStringView>
#include <array>
#include <cstdint>

#include "utils/export/pdf/layout/PdfStyle.h"

namespace nolvex {

inline constexpr int kPdfFirstWidthCode = 0x20;
using PdfWidthTable = std::array<std::uint16_t, 256 - kPdfFirstWidthCode>;

// The advances of the codes 0x20 to 0xFF in thousandths of the size, as the file declares them.
const PdfWidthTable& pdfWidthTable(PdfFace face);

// The advance of one code in thousandths of the size; 0 for the control codes below 0x20.
int pdfGlyphWidth(PdfFace face, char16_t code);

// The width in points of text already made drawable (each character U+0020 to U+00FF), the
// letter spacing counted after every character.
double pdfTextWidth(const PdfTextStyle& style, QStringView drawn);

// The line box of a size: the baseline lies the ascent below its top, the descent above its
// bottom.
double pdfLineAscent(double size);
double pdfLineDescent(double size);
inline double pdfLineHeight(double size) {
  return pdfLineAscent(size) + pdfLineDescent(size);
}

// The line through struck text: its middle above the baseline, and its thickness.
double pdfStrikeRise(double size);
double pdfStrikeThickness(double size);

}  // namespace nolvex
