#include "utils/export/pdf/PdfGlyphOperators.h"

#include <cmath>
#include <cstdio>

namespace nolvex {
namespace {

// The slant of a face drawn oblique from upright glyphs (about 12 degrees), and the outline
// that thickens a face drawn bold from regular glyphs, in units of the size.
constexpr double kPdfSyntheticSlant = 0.21;
constexpr double kPdfSyntheticStroke = 0.03;
// A shift smaller than this (in thousandths of the size) is not worth writing.
constexpr double kPdfLeastShift = 0.01;

// Writes the glyphs as TJ arrays: one hex string for glyphs that follow on where the font's
// advances leave them, a shift where the shaping moved a glyph, a new text matrix where a glyph
// leaves the baseline or the font changes.
class PdfGlyphTextWriter {
 public:
  PdfGlyphTextWriter(std::string& stream, const PdfTextItem& text, double pageHeight,
                     PdfResourceNames& names)
      : stream_(stream),
        names_(names),
        size_(text.style.size),
        originX_(text.box.left()),
        originY_(pageHeight - text.baseline),
        slant_(text.glyphs->slanted ? kPdfSyntheticSlant : 0) {}

  void write(const PdfPlacedGlyph& glyph, const PdfGlyphCode& code) {
    const double x = originX_ + glyph.x * size_;
    const double y = originY_ - glyph.y * size_;
    if (code.font != font_) {
      closeArray();
      stream_ += '/';
      stream_ += names_.embeddedFontName(code.font);
      stream_ += ' ';
      appendPdfNumber(stream_, size_);
      stream_ += " Tf\n";
      font_ = code.font;
      placed_ = false;
    }
    const double shift = (penX_ - x) * 1000 / size_;
    if (!placed_ || std::abs(y - penY_) > 1e-6) {
      closeArray();
      stream_ += "1 0 ";
      appendPdfNumber(stream_, slant_);
      stream_ += " 1 ";
      appendPdfNumber(stream_, x);
      stream_ += ' ';
      appendPdfNumber(stream_, y);
      stream_ += " Tm\n";
      placed_ = true;
      penY_ = y;
    } else if (std::abs(shift) > kPdfLeastShift) {
      closeHex();
      openArray();
      stream_ += ' ';
      appendPdfNumber(stream_, shift, 2);
      stream_ += ' ';
    }
    openArray();
    if (!inHex_) stream_ += '<';
    inHex_ = true;
    appendPdfHex(stream_, code.code, code.codeBytes);
    penX_ = x + code.width * size_ / 1000;
  }

  void finish() { closeArray(); }

 private:
  void openArray() {
    if (inArray_) return;
    stream_ += '[';
    inArray_ = true;
  }
  void closeHex() {
    if (inHex_) stream_ += '>';
    inHex_ = false;
  }
  void closeArray() {
    closeHex();
    if (inArray_) stream_ += "] TJ\n";
    inArray_ = false;
  }

  std::string& stream_;
  PdfResourceNames& names_;
  double size_;
  double originX_;
  double originY_;
  double slant_;
  int font_ = -1;
  bool placed_ = false;
  bool inArray_ = false;
  bool inHex_ = false;
  double penX_ = 0;
  double penY_ = 0;
};

}  // namespace

void appendPdfGlyphOperators(std::string& stream, const PdfTextItem& text, double pageHeight,
                             PdfResourceNames& names) {
  const PdfGlyphRun& run = *text.glyphs;
  const std::map<quint32, PdfGlyphCode>* codes = names.glyphCodes(run.font);
  if (codes == nullptr || run.glyphs.empty() || text.style.size <= 0) return;
  stream += "BT\n";
  appendPdfColor(stream, text.style.color, "rg");
  if (run.emboldened) {
    appendPdfColor(stream, text.style.color, "RG");
    appendPdfNumber(stream, text.style.size * kPdfSyntheticStroke);
    stream += " w\n2 Tr\n";
  }
  PdfGlyphTextWriter writer(stream, text, pageHeight, names);
  for (const PdfPlacedGlyph& glyph : run.glyphs) {
    const auto code = codes->find(glyph.glyph);
    if (code != codes->end()) writer.write(glyph, code->second);
  }
  writer.finish();
  stream += "ET\n";
  if (run.emboldened) stream += "0 Tr\n";
}

}  // namespace nolvex
