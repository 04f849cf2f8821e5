#include "widgets/timeline/TextStamps.h"

#include <QFontMetricsF>
#include <QRawFont>
#include <QStaticText>
#include <QTextBoundaryFinder>
#include <QTextLayout>
#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>
#include <utility>

namespace nolvex {
namespace {

constexpr char16_t kEllipsis = u'\x2026';

// Right-to-left scripts, joiners and direction marks: the toolkit's own eliding handles them.
bool cutsPlainly(const QString& text) {
  return std::none_of(text.begin(), text.end(), [](QChar c) {
    const char16_t u = c.unicode();
    return (u >= 0x0590 && u <= 0x08FF) || (u >= 0x200B && u <= 0x200F) ||
           (u >= 0x202A && u <= 0x202E) || (u >= 0x2066 && u <= 0x2069) ||
           (u >= 0xFB1D && u <= 0xFDFF) || (u >= 0xFE70 && u <= 0xFEFF);
  });
}

}  // namespace

int TextStamps::fontIndex(const QFont& font) {
  const auto found = std::find(fonts_.begin(), fonts_.end(), font);
  if (found != fonts_.end()) return static_cast<int>(found - fonts_.begin());
  fonts_.push_back(font);
  return static_cast<int>(fonts_.size()) - 1;
}

TextStamp TextStamps::laidOut(const QString& text, const QFont& font) {
  ++layouts_;
  QStaticText laid(text);
  laid.setTextFormat(Qt::PlainText);
  laid.setPerformanceHint(QStaticText::AggressiveCaching);
  laid.prepare(QTransform(), font);
  return TextStamp(std::move(laid));
}

namespace {

// The text in that font on one unbounded line.
std::shared_ptr<QTextLayout> shapedLine(const QString& text, const QFont& font) {
  auto layout = std::make_shared<QTextLayout>(text, font);
  layout->setCacheEnabled(true);
  layout->beginLayout();
  QTextLine line = layout->createLine();
  line.setLineWidth(std::numeric_limits<int>::max() / 4);
  layout->endLayout();
  return layout;
}

int glyphCountOf(const QList<QGlyphRun>& runs) {
  int count = 0;
  for (const QGlyphRun& run : runs) count += static_cast<int>(run.glyphIndexes().size());
  return count;
}

}  // namespace

std::optional<TextStamps::Graphemes> TextStamps::graphemesOf(const QString& text,
                                                             const QFont& font) {
  const QFontMetricsF metrics(font);
  if (!cutsPlainly(text) || !metrics.inFont(QChar(kEllipsis))) return std::nullopt;
  std::shared_ptr<QTextLayout> layout = shapedLine(text, font);
  const QTextLine line = layout->lineAt(0);
  Graphemes graphemes;
  graphemes.ellipsis = metrics.horizontalAdvance(QChar(kEllipsis));
  QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
  int start = 0;
  while (start < text.size()) {
    const qsizetype next = finder.toNextBoundary();
    const int end = next < 0 ? static_cast<int>(text.size()) : static_cast<int>(next);
    graphemes.starts.push_back(start);
    graphemes.ends.push_back(line.cursorToX(end));
    start = end;
  }
  graphemes.glyphs = glyphCountOf(line.glyphRuns());
  graphemes.shaped = std::move(layout);
  return graphemes;
}

const TextStamps::EllipsisAfter& TextStamps::ellipsisAfter(int fontKey, const QString& grapheme,
                                                           const QFont& font) {
  const Key key{fontKey, 0, grapheme};
  if (auto found = ellipses_.constFind(key); found != ellipses_.cend()) return *found;
  if (ellipses_.size() >= kMaxCut) ellipses_.clear();
  ++layouts_;
  const std::shared_ptr<QTextLayout> pair = shapedLine(grapheme + QChar(kEllipsis), font);
  const QTextLine line = pair->lineAt(0);
  const QList<QGlyphRun> runs = line.glyphRuns(static_cast<int>(grapheme.size()), 1);
  EllipsisAfter ellipsis{runs.isEmpty() ? QGlyphRun() : runs.back(), line.naturalTextWidth(),
                         line.ascent()};
  return *ellipses_.insert(key, std::move(ellipsis));
}

std::optional<TextStamp> TextStamps::glyphCut(const QString& text, const Graphemes& g, size_t first,
                                              int fontKey, const QFont& font) {
  const int kept = g.starts[first];
  const QTextLine line = g.shaped->lineAt(0);
  QList<QGlyphRun> runs = kept > 0 ? line.glyphRuns(0, kept) : QList<QGlyphRun>();
  // A glyph that joins the last kept grapheme to the next (a ligature) is counted with the next
  // one: the last grapheme then owns no glyph of its own.
  const int keptGlyphs = glyphCountOf(runs);
  const int rest = static_cast<int>(text.size()) - kept;
  const int lastFrom = first > 0 ? g.starts[first - 1] : 0;
  if (keptGlyphs + glyphCountOf(line.glyphRuns(kept, rest)) != g.glyphs ||
      (first > 0 && keptGlyphs == (lastFrom > 0 ? glyphCountOf(line.glyphRuns(0, lastFrom)) : 0))) {
    return std::nullopt;
  }
  const QString last = text.mid(lastFrom, kept - lastFrom);
  const double lastStart = first > 1 ? g.ends[first - 2] : 0;
  const EllipsisAfter& ellipsis = ellipsisAfter(fontKey, last, font);
  if (ellipsis.glyph.glyphIndexes().isEmpty()) return std::nullopt;
  // The shortened line is as tall as the tallest font it still shows.
  double ascent = ellipsis.ascent;
  for (const QGlyphRun& run : runs) ascent = std::max(ascent, run.rawFont().ascent());
  const double lift = ascent - line.ascent();
  if (lift != 0) {
    for (QGlyphRun& run : runs) {
      QList<QPointF> positions = run.positions();
      for (QPointF& at : positions) at.ry() += lift;
      run.setPositions(positions);
    }
  }
  QGlyphRun dots = ellipsis.glyph;
  QList<QPointF> positions = dots.positions();
  for (QPointF& at : positions) at += QPointF(lastStart, ascent - ellipsis.ascent);
  // An ellipsis in the font of the last run joins it: one run draws as its glyphs drawn in turn,
  // for a call less per title.
  if (!runs.isEmpty() && runs.back().rawFont() == dots.rawFont() &&
      runs.back().flags() == dots.flags()) {
    QGlyphRun& last = runs.back();
    last.setGlyphIndexes(last.glyphIndexes() + dots.glyphIndexes());
    last.setPositions(last.positions() + positions);
  } else {
    dots.setPositions(positions);
    runs.append(dots);
  }
  return TextStamp(text.left(kept) + QChar(kEllipsis), std::move(runs), lastStart + ellipsis.end);
}

const TextStamp* TextStamps::keptCut(const Key& key) {
  if (auto found = cut_.find(key); found != cut_.end()) return &*found;
  if (cut_.size() >= kMaxCut) {
    olderCut_ = std::move(cut_);
    cut_.clear();
  }
  if (auto older = olderCut_.find(key); older != olderCut_.end()) {
    return &*cut_.insert(key, *older);
  }
  return nullptr;
}

const TextStamp& TextStamps::keepCut(const Key& key, TextStamp stamp) {
  return *cut_.insert(key, std::move(stamp));
}

template <typename Make>
const TextStamp& TextStamps::cutOf(Measured& measured, const Key& key, Make make) {
  if (measured.lastCutKey == key.cut) return measured.lastCut;
  const TextStamp* kept = keptCut(key);
  measured.lastCut = kept ? *kept : keepCut(key, make());
  measured.lastCutKey = key.cut;
  return measured.lastCut;
}

const TextStamp& TextStamps::stamp(const QString& text, const QFont& font, double maxWidth) {
  const int width = static_cast<int>(std::floor(std::max(maxWidth, 0.0)));
  const int fontKey = fontIndex(font);
  const Key wholeKey{fontKey, -1, text};
  auto measured = measured_.find(wholeKey);
  if (measured == measured_.end()) {
    if (measured_.size() >= kMaxMeasured) measured_.clear();
    measured = measured_.insert(wholeKey,
                                {laidOut(text, font), QFontMetricsF(font).horizontalAdvance(text),
                                 graphemesOf(text, font), std::nullopt, TextStamp()});
  }
  // A text that fits, or of one character, is never cut.
  if (measured->advance <= width || text.size() <= 1) return measured->whole;
  if (!measured->graphemes) {
    // Widths are told apart from cuts by their sign.
    return cutOf(*measured, {fontKey, -2 - width, text}, [&] {
      return laidOut(QFontMetricsF(font).elidedText(text, Qt::ElideRight, width), font);
    });
  }
  const Graphemes& g = *measured->graphemes;
  const double room = width - g.ellipsis;
  if (room < 0) {
    // Not even the ellipsis fits: an empty line, the same for every text in that font. Kept
    // apart from the text's own cuts, which count from zero up.
    const Key key{fontKey, 0, QString()};
    if (measured->lastCutKey == INT_MIN) return measured->lastCut;
    const TextStamp* kept = keptCut(key);
    measured->lastCut = kept ? *kept : keepCut(key, laidOut(QString(), font));
    measured->lastCutKey = INT_MIN;
    return measured->lastCut;
  }
  // The grapheme that reaches the room left beside the ellipsis is the first one cut, and the
  // last one always is.
  size_t first = 0;
  while (first + 1 < g.ends.size() && g.ends[first] < room) ++first;
  const int kept = g.starts[first];
  return cutOf(*measured, {fontKey, kept, text}, [&] {
    if (std::optional<TextStamp> fromGlyphs = glyphCut(text, g, first, fontKey, font)) {
      return std::move(*fromGlyphs);
    }
    return laidOut(text.left(kept) + QChar(kEllipsis), font);
  });
}

}  // namespace nolvex
