#include "utils/export/pdf/layout/PdfShapedText.h"

#include <QCoreApplication>
#include <QGlyphRun>
#include <QGuiApplication>
#include <QHash>
#include <QMutex>
#include <QTextLayout>
#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <tuple>

#include "utils/export/pdf/layout/PdfFontMetrics.h"
#include "utils/export/pdf/layout/PdfLatinText.h"

namespace nolvex {
namespace {

// Qt shapes in whole-pixel font sizes and positions of 1/64 pixel; at this many pixels to a
// point a size keeps two decimals and a position is exact far beyond what a page shows.
constexpr double kPdfShapingScale = 100;
// The widest line Qt is asked for, in pixels: what "no wrapping" lays out.
constexpr double kPdfShapingWidestLine = 1e7;

bool pdfShapingAvailable() {
  return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
}

bool pdfFaceIsBold(PdfFace face) {
  return face == PdfFace::helveticaBold || face == PdfFace::helveticaBoldOblique;
}

bool pdfFaceIsOblique(PdfFace face) {
  return face == PdfFace::helveticaOblique || face == PdfFace::helveticaBoldOblique;
}

QFont pdfShapingFont(const PdfTextStyle& style) {
  const bool monospace = style.face == PdfFace::courier;
  QFont font;
  font.setFamilies({monospace ? QStringLiteral("DejaVu Sans Mono") : QStringLiteral("DejaVu Sans")});
  font.setStyleHint(monospace ? QFont::Monospace : QFont::SansSerif);
  font.setBold(pdfFaceIsBold(style.face));
  font.setItalic(pdfFaceIsOblique(style.face));
  font.setPixelSize(std::max(1, static_cast<int>(std::lround(style.size * kPdfShapingScale))));
  font.setHintingPreference(QFont::PreferNoHinting);
  if (style.letterSpacing != 0) {
    font.setLetterSpacing(QFont::AbsoluteSpacing, style.letterSpacing * kPdfShapingScale);
  }
  return font;
}

// What a font file draws by itself. Qt may stand a regular file in for a bold or italic face
// that a script has no file of, and thicken or slant its glyphs as it draws them; its raw font
// reports the face asked for, so the file's own tables tell.
struct PdfFontFileStyle {
  bool bold = false;
  bool slanted = false;
};

PdfFontFileStyle pdfFontFileStyle(const QRawFont& font) {
  const QByteArray os2 = font.fontTable("OS/2");
  // The weight class at offset 4; the selection flags at 62, italic (bit 0) or oblique (bit 9).
  if (os2.size() < 64) {
    return {font.weight() >= QFont::DemiBold, font.style() != QFont::StyleNormal};
  }
  const auto number = [&](int at) {
    return (static_cast<uchar>(os2[at]) << 8) | static_cast<uchar>(os2[at + 1]);
  };
  return {number(4) >= QFont::DemiBold, (number(62) & 0x0201) != 0};
}

struct PdfShapingSpan {
  int start = 0;
  int length = 0;
  const PdfTextStyle* style = nullptr;
};

// The text between two line feeds, with the spans of its styles.
struct PdfShapingPiece {
  QString text;
  std::vector<PdfShapingSpan> spans;
  const PdfTextStyle* style = nullptr;  // in effect where the piece starts
};

std::vector<PdfShapingPiece> pdfShapingPieces(const PdfParagraph& paragraph) {
  std::vector<PdfShapingPiece> pieces(1);
  pieces.front().style = &paragraph.spans.front().style;
  for (const PdfSpan& span : paragraph.spans) {
    const QStringList lines = span.text.split(QLatin1Char('\n'));
    for (qsizetype index = 0; index < lines.size(); ++index) {
      if (index > 0) pieces.push_back(PdfShapingPiece{{}, {}, &span.style});
      const QString text = shapableText(lines.at(index));
      if (text.isEmpty()) continue;
      PdfShapingPiece& piece = pieces.back();
      piece.spans.push_back({static_cast<int>(piece.text.size()), static_cast<int>(text.size()),
                             &span.style});
      piece.text += text;
    }
  }
  return pieces;
}

// A glyph of a laid-out line: its index and its position in pixels.
using PdfShapedGlyphKey = std::tuple<quint32, qint64, qint64>;

PdfShapedGlyphKey pdfShapedGlyphKey(quint32 glyph, const QPointF& position) {
  return {glyph, std::llround(position.x() * 64), std::llround(position.y() * 64)};
}

// The characters each glyph of the line's range stands for, in reading order. A character
// that gives several glyphs is held by the first; characters that share a glyph (a ligature,
// a cluster) all go to it.
std::map<PdfShapedGlyphKey, QString> pdfGlyphTexts(const QTextLine& line, const QString& text,
                                                   int from, int to) {
  std::map<PdfShapedGlyphKey, QString> texts;
  for (int at = from; at < to;) {
    const int units = at + 1 < to && text.at(at).isHighSurrogate() && text.at(at + 1).isLowSurrogate() ? 2 : 1;
    bool held = false;
    for (const QGlyphRun& run : line.glyphRuns(at, units)) {
      const QList<quint32> glyphs = run.glyphIndexes();
      const QList<QPointF> positions = run.positions();
      for (qsizetype index = 0; index < glyphs.size(); ++index) {
        QString& glyphText = texts[pdfShapedGlyphKey(glyphs[index], positions[index])];
        if (!held) glyphText += QStringView(text).mid(at, units);
        held = true;
      }
    }
    at += units;
  }
  return texts;
}

class PdfParagraphShaper {
 public:
  PdfParagraphShaper(double width, int maxLines)
      : lineWidth_(std::clamp(width * kPdfShapingScale, 0.0, kPdfShapingWidestLine)),
        maxLines_(maxLines) {}

  void shape(const PdfShapingPiece& piece, bool last) {
    if (full()) return;
    if (piece.text.isEmpty()) {
      // A line feed ends a line even when nothing stands on it, but the text's last one does
      // not start another.
      if (!last) lines_.push_back(emptyLine(*piece.style));
      return;
    }
    QTextLayout layout(piece.text, pdfShapingFont(*piece.spans.front().style));
    QList<QTextLayout::FormatRange> formats;
    for (const PdfShapingSpan& span : piece.spans) {
      QTextLayout::FormatRange range;
      range.start = span.start;
      range.length = span.length;
      range.format.setFont(pdfShapingFont(*span.style));
      formats.append(range);
    }
    layout.setFormats(formats);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    option.setUseDesignMetrics(true);
    option.setAlignment(Qt::AlignLeft | Qt::AlignAbsolute);
    option.setTextDirection(Qt::LayoutDirectionAuto);
    layout.setTextOption(option);
    const int room = maxLines_ > 0 ? maxLines_ - static_cast<int>(lines_.size())
                                   : std::numeric_limits<int>::max();
    int made = 0;
    layout.beginLayout();
    while (made < room) {
      QTextLine line = layout.createLine();
      if (!line.isValid()) break;
      line.setLineWidth(lineWidth_);
      ++made;
    }
    layout.endLayout();
    const bool rightToLeft = piece.text.isRightToLeft();
    for (int index = 0; index < made; ++index) {
      lines_.push_back(shapedLine(layout.lineAt(index), piece, rightToLeft));
    }
  }

  std::vector<PdfTextLine> take() { return std::move(lines_); }

 private:
  bool full() const { return maxLines_ > 0 && static_cast<int>(lines_.size()) >= maxLines_; }

  static PdfTextLine emptyLine(const PdfTextStyle& style) {
    PdfTextLine line;
    line.ascent = pdfLineAscent(style.size);
    line.descent = pdfLineDescent(style.size);
    return line;
  }

  static PdfTextLine shapedLine(const QTextLine& line, const PdfShapingPiece& piece,
                                bool rightToLeft) {
    const int start = line.textStart();
    const int lineEnd = start + line.textLength();
    PdfTextLine shaped;
    shaped.rightToLeft = rightToLeft;
    for (const PdfShapingSpan& span : piece.spans) {
      if (span.start < lineEnd && span.start + span.length > start) {
        shaped.ascent = std::max(shaped.ascent, pdfLineAscent(span.style->size));
        shaped.descent = std::max(shaped.descent, pdfLineDescent(span.style->size));
      }
    }
    // The spaces at the line's end take no room, as on a line of the standard faces.
    int end = lineEnd;
    while (end > start && piece.text.at(end - 1).isSpace()) --end;
    if (end == start) return shaped;
    const std::map<PdfShapedGlyphKey, QString> texts = pdfGlyphTexts(line, piece.text, start, end);
    const double baseline = line.y() + line.ascent();
    for (const PdfShapingSpan& span : piece.spans) {
      const int from = std::max(start, span.start);
      const int to = std::min(end, span.start + span.length);
      if (from >= to) continue;
      for (const QGlyphRun& run : line.glyphRuns(from, to - from)) {
        shaped.fragments.push_back(shapedFragment(run, *span.style, texts, baseline));
      }
    }
    std::stable_sort(
        shaped.fragments.begin(), shaped.fragments.end(),
        [](const PdfTextFragment& a, const PdfTextFragment& b) { return a.x < b.x; });
    if (shaped.fragments.empty()) return shaped;
    const double left = shaped.fragments.front().x;
    for (PdfTextFragment& fragment : shaped.fragments) {
      fragment.x -= left;
      shaped.width = std::max(shaped.width, fragment.x + fragment.width);
    }
    return shaped;
  }

  // The run's glyphs as one fragment, its x from the line's pixel origin until the line is
  // made to start at 0.
  static PdfTextFragment shapedFragment(const QGlyphRun& run, const PdfTextStyle& style,
                                        const std::map<PdfShapedGlyphKey, QString>& texts,
                                        double baseline) {
    const QRawFont font = run.rawFont();
    const QList<quint32> glyphs = run.glyphIndexes();
    const QList<QPointF> positions = run.positions();
    const QList<QPointF> advances =
        font.advancesForGlyphIndexes(glyphs, QRawFont::UseDesignMetrics);
    auto shapedGlyphs = std::make_shared<PdfGlyphRun>();
    shapedGlyphs->font = font;
    const PdfFontFileStyle drawn = pdfFontFileStyle(font);
    shapedGlyphs->slanted = pdfFaceIsOblique(style.face) && !drawn.slanted;
    shapedGlyphs->emboldened = pdfFaceIsBold(style.face) && !drawn.bold;
    PdfTextFragment fragment;
    fragment.style = style;
    double left = std::numeric_limits<double>::infinity();
    double right = -left;
    for (qsizetype index = 0; index < glyphs.size(); ++index) {
      const double x = positions[index].x() / kPdfShapingScale;
      left = std::min(left, x);
      right = std::max(right, x + advances.value(index).x() / kPdfShapingScale);
      const auto text = texts.find(pdfShapedGlyphKey(glyphs[index], positions[index]));
      const QString glyphText = text == texts.end() ? QString() : text->second;
      // Glyphs come in reading order, whichever way the run reads.
      fragment.text += glyphText;
      // Glyph 0 is what a font shows for a character it lacks: left blank.
      if (glyphs[index] == 0) continue;
      shapedGlyphs->glyphs.push_back(
          {glyphs[index], x, (positions[index].y() - baseline) / kPdfShapingScale, glyphText});
    }
    if (glyphs.isEmpty()) left = right = 0;
    const double size = style.size > 0 ? style.size : 1;
    for (PdfPlacedGlyph& glyph : shapedGlyphs->glyphs) {
      glyph.x = (glyph.x - left) / size;
      glyph.y /= size;
    }
    std::stable_sort(shapedGlyphs->glyphs.begin(), shapedGlyphs->glyphs.end(),
                     [](const PdfPlacedGlyph& a, const PdfPlacedGlyph& b) { return a.x < b.x; });
    fragment.x = left;
    fragment.width = right - left;
    fragment.glyphs = std::move(shapedGlyphs);
    return fragment;
  }

  double lineWidth_;
  int maxLines_;
  std::vector<PdfTextLine> lines_;
};

// Characters that draw nothing by their nature: format characters (joiners, marks of
// direction) and the variation selectors.
bool pdfDrawsNothing(char32_t code) {
  return QChar::category(code) == QChar::Other_Format || (code >= 0xFE00 && code <= 0xFE0F) ||
         (code >= 0xE0100 && code <= 0xE01EF);
}

}  // namespace

bool pdfParagraphNeedsShaping(const PdfParagraph& paragraph) {
  const bool beyondLatin1 =
      std::any_of(paragraph.spans.cbegin(), paragraph.spans.cend(), [](const PdfSpan& span) {
        return std::any_of(span.text.cbegin(), span.text.cend(),
                           [](QChar character) { return character.unicode() > 0xFF; });
      });
  return beyondLatin1 && pdfShapingAvailable();
}

std::vector<PdfTextLine> shapePdfParagraph(const PdfParagraph& paragraph, double width) {
  if (paragraph.spans.empty()) return {};
  const std::vector<PdfShapingPiece> pieces = pdfShapingPieces(paragraph);
  PdfParagraphShaper shaper(width, paragraph.maxLines);
  for (size_t index = 0; index < pieces.size(); ++index) {
    shaper.shape(pieces[index], index + 1 == pieces.size());
  }
  return shaper.take();
}

bool pdfCanDrawCharacter(const QString& character) {
  if (character.isEmpty() || !pdfShapingAvailable()) return false;
  const char32_t code = character.size() == 2 && character.at(0).isHighSurrogate()
                            ? QChar::surrogateToUcs4(character.at(0), character.at(1))
                            : character.at(0).unicode();
  if (QChar::isSurrogate(code)) return false;
  if (pdfDrawsNothing(code)) return true;
  static QMutex mutex;
  static QHash<QString, bool> known;
  {
    const QMutexLocker locker(&mutex);
    const auto found = known.constFind(character);
    if (found != known.cend()) return *found;
  }
  QTextLayout layout(character, pdfShapingFont(PdfTextStyle{}));
  layout.beginLayout();
  layout.createLine().setLineWidth(kPdfShapingWidestLine);
  layout.endLayout();
  bool drawn = false;
  for (const QGlyphRun& run : layout.lineAt(0).glyphRuns()) {
    const QList<quint32> glyphs = run.glyphIndexes();
    drawn = !glyphs.isEmpty() && !glyphs.contains(0u);
    if (!drawn) break;
  }
  const QMutexLocker locker(&mutex);
  known.insert(character, drawn);
  return drawn;
}

}  // namespace nolvex
