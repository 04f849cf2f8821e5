/*
 * Loads three bundled fonts and serves glyph measures, outlines and larger variants in ems. The
 * constructor reads the layout constants, italic corrections, accent positions and variant lists
 * from the OpenType MATH table once, through a bounds-checked reader. After that, glyphs maps a
 * string to indexes and glyph measures them, with results kept in caches that are keyed by face
 * and fill on demand. Callers multiply by their own font size, so one cached value serves all
 * sizes.
 */
#include "utils/math/MathFont.h"

#include <QFile>
#include <QTransform>

#include "core/Diagnostics.h"

namespace nolvex::math {
namespace {

// Fonts are loaded at this pixel size so that their measures divide down to ems exactly.
constexpr double kMathFontLoadSize = 1000.0;

// Big-endian reads from an OpenType table that never step outside it.
class MathTableReader {
 public:
  // Keeps a reference, so the byte array must outlive the reader.
  explicit MathTableReader(const QByteArray& data) : data_(data) {}
  quint16 u16(int at) const {
    // A read past the end gives 0, which the callers below treat as an absent offset or an empty
    // count, so a truncated table yields missing entries.
    if (at < 0 || at + 2 > data_.size()) return 0;
    const auto* bytes = reinterpret_cast<const uchar*>(data_.constData()) + at;
    return static_cast<quint16>((bytes[0] << 8) | bytes[1]);
  }
  qint16 s16(int at) const { return static_cast<qint16>(u16(at)); }
  int size() const { return data_.size(); }

  // The coverage index of every glyph a Coverage table at `at` lists.
  QHash<quint32, int> coverage(int at) const {
    QHash<quint32, int> covered;
    const quint16 format = u16(at);
    const int count = u16(at + 2);
    // Format 1 lists glyphs of two bytes each; format 2 lists ranges of six bytes: first glyph,
    // last glyph and the coverage index of the first.
    const int recordSize = format == 1 ? 2 : 6;
    for (int i = 0; i < count && at + 4 + (i + 1) * recordSize <= data_.size(); ++i) {
      if (format == 1) {
        covered.insert(u16(at + 4 + i * 2), i);
      } else if (format == 2) {
        const int record = at + 4 + i * 6;
        const quint16 first = u16(record);
        const quint16 last = u16(record + 2);
        const int startIndex = u16(record + 4);
        // The counter is 32 bits wide so that a range ending at 0xFFFF can finish; a 16-bit one
        // would wrap to 0. A range from 10 to 12 with start index 5 gives glyph 11 the index 6.
        for (quint32 glyph = first; glyph <= last && glyph - first < 0x10000; ++glyph) {
          covered.insert(glyph, startIndex + static_cast<int>(glyph - first));
        }
      }
    }
    return covered;
  }

 private:
  const QByteArray& data_;
};

QByteArray readBundledFont(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    printDiagnostic(QStringLiteral("could not load the math font"), path);
    return {};
  }
  return file.readAll();
}

QRawFont loadRawFont(const QString& path) {
  const QByteArray data = readBundledFont(path);
  // A default QRawFont is not valid, which is how a failed load reaches the check in the
  // constructor.
  if (data.isEmpty()) return {};
  return QRawFont(data, kMathFontLoadSize, QFont::PreferNoHinting);
}

}  // namespace

// Built on the first call and shared from then on, so the fonts are loaded and the table parsed
// once.
const MathFont& MathFont::instance() {
  static const MathFont font;
  return font;
}

MathFont::MathFont()
    : math_(loadRawFont(QStringLiteral(":/math/latinmodern-math.otf"))),
      text_(loadRawFont(QStringLiteral(":/math/lmroman10-regular.otf"))),
      textBold_(loadRawFont(QStringLiteral(":/math/lmroman10-bold.otf"))) {
  // One missing font makes the whole object invalid: the table is then not read and glyphs returns
  // nothing.
  valid_ = math_.isValid() && text_.isValid() && textBold_.isValid();
  if (!valid_) return;
  unitsPerEm_ = math_.unitsPerEm() > 0 ? math_.unitsPerEm() : 1000.0;
  readMathTable(math_.fontTable("MATH"));
}

void MathFont::readMathTable(const QByteArray& table) {
  const MathTableReader read(table);
  // The header takes ten bytes: a four-byte version and the three 16-bit offsets read below. When
  // it is missing, the constants and lookup tables keep their initial state, but valid_ stays
  // true.
  if (read.size() < 10) {
    printDiagnostic(QStringLiteral("the math font has no math table"), QStringLiteral("MATH"));
    return;
  }
  const double em = unitsPerEm_;
  // Offsets in this table count from the start of the structure that holds them, so they are added
  // to its position at each level down.
  const int constantsAt = read.u16(4);
  const int glyphInfoAt = read.u16(6);
  const int variantsAt = read.u16(8);

  // MathConstants: four 16-bit values, then value records of four bytes each.
  auto value = [&](int record) { return read.s16(constantsAt + 8 + record * 4) / em; };
  MathConstants& c = constants_;
  // These two are plain unsigned values in front of the records, hence u16 and no call to value.
  c.delimitedSubFormulaMinHeight = read.u16(constantsAt + 4) / em;
  c.displayOperatorMinHeight = read.u16(constantsAt + 6) / em;
  c.axisHeight = value(1);
  c.accentBaseHeight = value(2);
  c.subscriptShiftDown = value(4);
  c.subscriptTopMax = value(5);
  c.subscriptBaselineDropMin = value(6);
  c.superscriptShiftUp = value(7);
  c.superscriptShiftUpCramped = value(8);
  c.superscriptBottomMin = value(9);
  c.superscriptBaselineDropMax = value(10);
  c.subSuperscriptGapMin = value(11);
  c.superscriptBottomMaxWithSubscript = value(12);
  c.spaceAfterScript = value(13);
  c.upperLimitGapMin = value(14);
  c.upperLimitBaselineRiseMin = value(15);
  c.lowerLimitGapMin = value(16);
  c.lowerLimitBaselineDropMin = value(17);
  c.fractionNumeratorShiftUp = value(28);
  c.fractionNumeratorDisplayStyleShiftUp = value(29);
  c.fractionDenominatorShiftDown = value(30);
  c.fractionDenominatorDisplayStyleShiftDown = value(31);
  c.fractionNumeratorGapMin = value(32);
  c.fractionNumDisplayStyleGapMin = value(33);
  c.fractionRuleThickness = value(34);
  c.fractionDenominatorGapMin = value(35);
  c.fractionDenomDisplayStyleGapMin = value(36);
  c.overbarVerticalGap = value(39);
  c.overbarRuleThickness = value(40);
  c.overbarExtraAscender = value(41);
  c.radicalVerticalGap = value(45);
  c.radicalDisplayStyleVerticalGap = value(46);
  c.radicalRuleThickness = value(47);
  c.radicalExtraAscender = value(48);
  c.radicalKernBeforeDegree = value(49);
  c.radicalKernAfterDegree = value(50);
  // This is a percentage stored after the 51 records, so it is divided by 100 and not by the em.
  c.radicalDegreeBottomRaisePercent = read.s16(constantsAt + 8 + 51 * 4) / 100.0;

  // MathGlyphInfo: italic corrections and top accent attachments, each a coverage table and
  // one value record per covered glyph.
  auto readValues = [&](int at, QHash<quint32, double>& into) {
    if (at <= 0) return;
    const QHash<quint32, int> covered = read.coverage(at + read.u16(at));
    const int count = read.u16(at + 2);
    for (auto it = covered.cbegin(); it != covered.cend(); ++it) {
      // A coverage index beyond the record count has no value to read and is skipped.
      if (it.value() < count) into.insert(it.key(), read.s16(at + 4 + it.value() * 4) / em);
    }
  };
  if (glyphInfoAt > 0) {
    const int italicsAt = read.u16(glyphInfoAt);
    const int accentsAt = read.u16(glyphInfoAt + 2);
    // An offset of 0 means the subtable is absent; adding it to glyphInfoAt would point back at
    // the parent, so 0 is passed on for readValues to reject.
    readValues(italicsAt > 0 ? glyphInfoAt + italicsAt : 0, italicCorrections_);
    readValues(accentsAt > 0 ? glyphInfoAt + accentsAt : 0, topAccents_);
  }

  // MathVariants: for each covered glyph a construction listing its larger variants.
  if (variantsAt <= 0) return;
  const int vertCoverageAt = read.u16(variantsAt + 2);
  const int horizCoverageAt = read.u16(variantsAt + 4);
  const int vertCount = read.u16(variantsAt + 6);
  const int horizCount = read.u16(variantsAt + 8);
  auto readConstructions = [&](int coverageAt, int count, int offsetsAt,
                               QHash<quint32, std::vector<std::pair<quint32, double>>>& into) {
    if (coverageAt <= 0) return;
    const QHash<quint32, int> covered = read.coverage(variantsAt + coverageAt);
    for (auto it = covered.cbegin(); it != covered.cend(); ++it) {
      if (it.value() >= count) continue;
      // The coverage index picks a 16-bit offset from the array at offsetsAt, and that offset
      // leads from variantsAt to the glyph's construction.
      const int constructionAt = variantsAt + read.u16(offsetsAt + it.value() * 2);
      const int variantCount = read.u16(constructionAt + 2);
      std::vector<std::pair<quint32, double>> variants;
      for (int v = 0; v < variantCount; ++v) {
        const int record = constructionAt + 4 + v * 4;
        // A record pairs the variant's glyph with its size along the direction of growth, kept in
        // ems so that pickVariant can compare it with the minimum.
        variants.emplace_back(read.u16(record), read.u16(record + 2) / em);
      }
      into.insert(it.key(), std::move(variants));
    }
  };
  readConstructions(vertCoverageAt, vertCount, variantsAt + 10, verticalVariants_);
  // The horizontal offsets follow the vertical ones, two bytes each: with a vertCount of 3 they
  // start at 10 + 6 = 16.
  readConstructions(horizCoverageAt, horizCount, variantsAt + 10 + vertCount * 2,
                    horizontalVariants_);
}

// Faces other than the two text ones share the math font, so an index is meaningful only together
// with its face.
const QRawFont& MathFont::rawFont(MathFace face) const {
  if (face == MathFace::text) return text_;
  if (face == MathFace::textBold) return textBold_;
  return math_;
}

MathGlyph MathFont::glyph(quint32 index, MathFace face) const {
  const QRawFont& font = rawFont(face);
  // Measures depend on the font and not on the face, so all faces drawn from math_ share the upper
  // half 0 and reuse one another's entries. The glyph index fills the lower 32 bits.
  const quint64 key = (static_cast<quint64>(&font == &math_ ? 0 : static_cast<int>(face)) << 32) |
                      index;
  const auto known = measured_.constFind(key);
  if (known != measured_.constEnd()) return *known;
  MathGlyph glyph;
  glyph.index = index;
  const QList<QPointF> advances = font.advancesForGlyphIndexes(QList<quint32>{index});
  glyph.advance = advances.isEmpty() ? 0 : advances.front().x() / kMathFontLoadSize;
  const QRectF box = font.boundingRect(index);
  glyph.bounds = QRectF(box.x() / kMathFontLoadSize, box.y() / kMathFontLoadSize,
                        box.width() / kMathFontLoadSize, box.height() / kMathFontLoadSize);
  if (&font == &math_) {
    glyph.italicCorrection = italicCorrections_.value(index, 0);
    // Without an entry in the table an accent attaches at the middle of the advance. The text
    // fonts have no such table here and always use the middle.
    glyph.topAccent = topAccents_.value(index, glyph.advance / 2);
  } else {
    glyph.topAccent = glyph.advance / 2;
  }
  measured_.insert(key, glyph);
  return glyph;
}

// Caches the indexes of a string per face, so the font maps it once; the measures come from the
// cache in glyph. An invalid font gives an empty result.
std::vector<MathGlyph> MathFont::glyphs(const QString& text, MathFace face) const {
  std::vector<MathGlyph> result;
  if (!valid_) return result;
  auto& mapped = mapped_[static_cast<int>(face)];
  auto known = mapped.constFind(text);
  if (known == mapped.constEnd()) {
    const QList<quint32> indexes = rawFont(face).glyphIndexesForString(text);
    known = mapped.insert(text, std::vector<quint32>(indexes.begin(), indexes.end()));
  }
  for (quint32 index : *known) result.push_back(glyph(index, face));
  return result;
}

// Gives the path at one pixel per em, ready to be scaled to the wanted size. The key holds the
// face itself, so math faces do not share entries here as they do in glyph.
QPainterPath MathFont::outline(quint32 index, MathFace face) const {
  const quint64 key = (static_cast<quint64>(face) << 32) | index;
  const auto found = outlines_.constFind(key);
  if (found != outlines_.constEnd()) return *found;
  const QPainterPath path = QTransform::fromScale(1 / kMathFontLoadSize, 1 / kMathFontLoadSize)
                                .map(rawFont(face).pathForGlyph(index));
  outlines_.insert(key, path);
  return path;
}

namespace {
// Relies on the variants being listed from small to large, as OpenType orders them, so the first
// that fits is the smallest. With sizes 1.2, 1.8 and 2.4, a minimum of 1.5 gives the second. A
// minimum of 3 gives the last, so the result can be smaller than asked for. A glyph without
// variants is returned as it is.
quint32 pickVariant(const QHash<quint32, std::vector<std::pair<quint32, double>>>& table,
                    quint32 index, double minimum) {
  const auto found = table.constFind(index);
  if (found == table.constEnd() || found->empty()) return index;
  for (const auto& [variant, size] : *found) {
    if (size >= minimum) return variant;
  }
  return found->back().first;
}
}  // namespace

// The index must come from the math font, whose table fills the variant lists, and the minimum is
// in ems; the same holds for horizontalVariant.
quint32 MathFont::verticalVariant(quint32 index, double minimum) const {
  return pickVariant(verticalVariants_, index, minimum);
}

quint32 MathFont::horizontalVariant(quint32 index, double minimum) const {
  return pickVariant(horizontalVariants_, index, minimum);
}

}  // namespace nolvex::math
