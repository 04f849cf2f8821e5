#pragma once
// The look of what a document draws: the standard faces, RGB colours on the 0-255 scale, text
// styles, insets and strokes, all in PDF points.

#include <QString>

namespace nolvex {

// A4 portrait, the size of every flowing page.
inline constexpr double kPdfA4Width = 595.28;
inline constexpr double kPdfA4Height = 841.89;

// The standard Type 1 faces; their character set is Latin-1 and they are never embedded.
enum class PdfFace { helvetica, helveticaBold, helveticaOblique, helveticaBoldOblique, courier };

// The exact name a PDF reader knows the face by, e.g. "Helvetica-BoldOblique".
QString pdfFaceName(PdfFace face);

struct PdfRgb {
  int red = 0;
  int green = 0;
  int blue = 0;

  bool operator==(const PdfRgb&) const = default;
};

inline constexpr PdfRgb kPdfBlack{0, 0, 0};
inline constexpr PdfRgb kPdfWhite{255, 255, 255};

struct PdfTextStyle {
  PdfFace face = PdfFace::helvetica;
  double size = 10;
  PdfRgb color = kPdfBlack;
  bool strike = false;
  double letterSpacing = 0;  // added after every character
  double opacity = 1;        // 0 is invisible

  bool operator==(const PdfTextStyle&) const = default;
};

// Where text sits across its line, and where a child sits across a row or a column.
enum class PdfAlign { start, center, end, stretch };

struct PdfInsets {
  double left = 0;
  double top = 0;
  double right = 0;
  double bottom = 0;

  static constexpr PdfInsets all(double value) { return {value, value, value, value}; }
  static constexpr PdfInsets symmetric(double horizontal, double vertical) {
    return {horizontal, vertical, horizontal, vertical};
  }
  double horizontal() const { return left + right; }
  double vertical() const { return top + bottom; }
  bool operator==(const PdfInsets&) const = default;
};

// A line of the given width; a width of 0 draws nothing.
struct PdfStroke {
  double width = 0;
  PdfRgb color = kPdfBlack;

  bool visible() const { return width > 0; }
  bool operator==(const PdfStroke&) const = default;
};

enum class PdfLineCap { butt, round, square };
enum class PdfLineJoin { miter, round, bevel };

}  // namespace nolvex
