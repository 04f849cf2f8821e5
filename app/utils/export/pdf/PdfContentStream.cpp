/*
 * Turns a list of page items into PDF drawing operators, gathered in one string. pdfContentStream
 * makes a writer that goes through the items in list order, so later items paint over earlier
 * ones, and calls itself again for the contents of a clip. Shapes, pictures and clips undo their
 * graphics state with q and Q; opaque text leaves its colour set, which the next text or fill
 * replaces with its own. Names of fonts, pictures and opacity states are requested during writing,
 * so the resources must already point at the canvas that will hold the stream. The number, colour
 * and path helpers also serve glyph, field and font code.
 */
#include "utils/export/pdf/PdfContentStream.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "utils/export/pdf/PdfGlyphOperators.h"
#include "utils/export/pdf/layout/PdfOverloaded.h"

namespace nolvex {
namespace {

// Flips y from the top-left origin to the bottom-left one: y 100 on a page 842 high becomes 742.
// The trailing space lets an operator or another point follow directly.
void appendPdfPoint(std::string& stream, const QPointF& point, double pageHeight) {
  appendPdfNumber(stream, point.x());
  stream += ' ';
  appendPdfNumber(stream, pageHeight - point.y());
  stream += ' ';
}

// A literal string of WinAnsi bytes; the text holds only U+0020 to U+00FF.
void appendPdfLiteral(std::string& stream, const QString& text) {
  stream += '(';
  for (const QChar character : text) {
    const char byte = static_cast<char>(character.unicode() & 0xFF);
    // Unescaped parentheses or backslashes would end or alter the literal, so "a(b" is written as
    // (a\(b).
    if (byte == '(' || byte == ')' || byte == '\\') stream += '\\';
    stream += byte;
  }
  stream += ')';
}

class PdfStreamWriter {
 public:
  PdfStreamWriter(double pageHeight, PdfResourceNames& names)
      : pageHeight_(pageHeight), names_(names) {}

  void write(const PdfPageItems& items) {
    for (const PdfPageItem& item : items) {
      // There is no catch-all case, so a new kind of item will not compile until its drawing is
      // decided here.
      std::visit(PdfOverloaded{
                     [&](const PdfTextItem& text) { writeText(text); },
                     [&](const PdfShapeItem& shape) { writeShape(shape); },
                     [&](const PdfImageItem& image) { writeImage(image); },
                     [&](const PdfFieldItem&) {},
                     [&](const PdfClipItem& clip) { writeClip(clip); },
                     [&](const PdfMarkItem&) {},
                 },
                 item.value);
    }
  }

  // Moves the text out, so call it once, after the last write.
  std::string take() { return std::move(stream_); }

 private:
  void writeText(const PdfTextItem& text) {
    if (text.text.isEmpty()) return;
    const bool translucent = text.style.opacity < 1;
    if (translucent) {
      stream_ += "q\n/";
      // A negative opacity counts as 0. The state has to be set before BT and undone after ET,
      // because q and Q are not allowed inside a text object.
      stream_ += names_.opacityStateName(std::max(0.0, text.style.opacity), 1);
      stream_ += " gs\n";
    }
    if (text.glyphs) {
      appendPdfGlyphOperators(stream_, text, pageHeight_, names_);
    } else {
      writeStandardText(text);
    }
    if (translucent) stream_ += "Q\n";
  }

  void writeStandardText(const PdfTextItem& text) {
    stream_ += "BT\n/";
    stream_ += names_.fontName(text.style.face);
    stream_ += ' ';
    appendPdfNumber(stream_, text.style.size);
    stream_ += " Tf\n";
    appendPdfColor(stream_, text.style.color, "rg");
    if (text.style.letterSpacing != 0) {
      appendPdfNumber(stream_, text.style.letterSpacing);
      stream_ += " Tc\n";
    }
    appendPdfPoint(stream_, QPointF(text.box.left(), text.baseline), pageHeight_);
    stream_ += "Td\n";
    appendPdfLiteral(stream_, text.text);
    stream_ += " Tj\nET\n";
    // Character spacing outlives ET, so it is put back to 0 or the next text would be spread as
    // well.
    if (text.style.letterSpacing != 0) stream_ += "0 Tc\n";
  }

  void writeShape(const PdfShapeItem& shape) {
    const bool filled = shape.fill.has_value();
    const bool stroked = shape.stroke.visible();
    // Leaving before the q keeps q and Q paired when there is nothing to paint.
    if ((!filled && !stroked) || shape.path.empty()) return;
    stream_ += "q\n";
    // A part that is not painted counts as opaque, so a stroke-only shape with a fill opacity of
    // 0.5 asks for no opacity state.
    const double fillOpacity = filled ? shape.fillOpacity : 1.0;
    const double strokeOpacity = stroked ? shape.strokeOpacity : 1.0;
    if (fillOpacity < 1 || strokeOpacity < 1) {
      stream_ += '/';
      stream_ += names_.opacityStateName(fillOpacity, strokeOpacity);
      stream_ += " gs\n";
    }
    if (filled) appendPdfColor(stream_, *shape.fill, "rg");
    if (stroked) {
      appendPdfColor(stream_, shape.stroke.color, "RG");
      appendPdfNumber(stream_, shape.stroke.width);
      stream_ += " w\n";
      // The enumerator's number goes straight into the file, so cap and join values have to match
      // PDF's own codes, 0 to 2.
      stream_ += std::to_string(static_cast<int>(shape.cap));
      stream_ += " J\n";
      stream_ += std::to_string(static_cast<int>(shape.join));
      stream_ += " j\n";
    }
    // Colour, width and opacity come first, since PDF allows no state operators between building a
    // path and painting it.
    appendPdfPathOperators(stream_, shape.path, pageHeight_);
    if (filled && stroked) {
      stream_ += shape.evenOdd ? "B*\n" : "B\n";
    } else if (filled) {
      stream_ += shape.evenOdd ? "f*\n" : "f\n";
    } else {
      stream_ += "S\n";
    }
    stream_ += "Q\n";
  }

  void writeImage(const PdfImageItem& image) {
    if (!image.image || image.box.isEmpty()) return;
    stream_ += "q\n";
    // A picture fills the unit square, so the matrix scales and places it: a 40 by 20 box with
    // left 10 and bottom 100, on a page 842 high, gives "40 0 0 20 10 742 cm".
    appendPdfNumber(stream_, image.box.width());
    stream_ += " 0 0 ";
    appendPdfNumber(stream_, image.box.height());
    stream_ += ' ';
    appendPdfPoint(stream_, image.box.bottomLeft(), pageHeight_);
    stream_ += "cm\n/";
    stream_ += names_.imageName(image.image);
    stream_ += " Do\nQ\n";
  }

  void writeClip(const PdfClipItem& clip) {
    stream_ += "q\n";
    appendPdfPathOperators(stream_, pdfRoundedRectPath(clip.clip, clip.radius), pageHeight_);
    // W marks the path as the clip and n ends it without painting. The clip holds until the Q
    // below, and a nested clip can only narrow it.
    stream_ += "W n\n";
    write(clip.items);
    stream_ += "Q\n";
  }

  double pageHeight_;
  PdfResourceNames& names_;
  std::string stream_;
};

}  // namespace

void appendPdfHex(std::string& stream, unsigned value, int bytes) {
  // Room for eight digits and the closing null, so bytes may be at most 4. The width only pads:
  // 0x2A in two bytes gives 002A, but a value too large for its bytes gets extra digits.
  char digits[9];
  std::snprintf(digits, sizeof digits, "%0*X", bytes * 2, value);
  stream += digits;
}

void appendPdfNumber(std::string& stream, double value, int decimals) {
  if (!std::isfinite(value)) value = 0;
  char buffer[64];
  // to_chars ignores the locale, so the decimal separator stays a point as PDF requires.
  const auto result =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
  std::string_view text(buffer, static_cast<size_t>(result.ptr - buffer));
  // Only digits after a point are trimmed: 12.500 becomes 12.5 and 3.000 becomes 3, while 100
  // written with no decimals keeps its zeros.
  if (text.find('.') != std::string_view::npos) {
    while (text.back() == '0') text.remove_suffix(1);
    if (text.back() == '.') text.remove_suffix(1);
  }
  // A tiny negative such as -0.0001 rounds to -0.000 and is trimmed to -0, which is written as
  // plain 0.
  if (text == "-0") text = "0";
  stream += text;
}

void appendPdfColor(std::string& stream, const PdfRgb& color, const char* op) {
  // Channels go from 0..255 to 0..1, so 128 is written as 0.502.
  appendPdfNumber(stream, color.red / 255.0, 4);
  stream += ' ';
  appendPdfNumber(stream, color.green / 255.0, 4);
  stream += ' ';
  appendPdfNumber(stream, color.blue / 255.0, 4);
  stream += ' ';
  stream += op;
  stream += '\n';
}

// Only builds the path; the caller adds the operator that paints it or clips with it.
void appendPdfPathOperators(std::string& stream, const PdfPath& path, double pageHeight) {
  for (const PdfPathSegment& segment : path) {
    switch (segment.kind) {
      case PdfPathSegment::Kind::move:
        appendPdfPoint(stream, segment.to, pageHeight);
        stream += "m\n";
        break;
      case PdfPathSegment::Kind::line:
        appendPdfPoint(stream, segment.to, pageHeight);
        stream += "l\n";
        break;
      case PdfPathSegment::Kind::curve:
        appendPdfPoint(stream, segment.control1, pageHeight);
        appendPdfPoint(stream, segment.control2, pageHeight);
        appendPdfPoint(stream, segment.to, pageHeight);
        stream += "c\n";
        break;
      case PdfPathSegment::Kind::close:
        stream += "h\n";
        break;
    }
  }
}

std::string pdfContentStream(const PdfPageItems& items, double pageHeight,
                             PdfResourceNames& names) {
  PdfStreamWriter writer(pageHeight, names);
  writer.write(items);
  return writer.take();
}

}  // namespace nolvex
