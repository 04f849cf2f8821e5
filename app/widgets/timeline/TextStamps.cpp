#include "widgets/timeline/TextStamps.h"

#include <QFontMetricsF>
#include <QTextBoundaryFinder>
#include <QTextLayout>
#include <algorithm>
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

QStaticText TextStamps::laidOut(const QString& text, const QFont& font) {
  ++layouts_;
  QStaticText laid(text);
  laid.setTextFormat(Qt::PlainText);
  laid.setPerformanceHint(QStaticText::AggressiveCaching);
  laid.prepare(QTransform(), font);
  return laid;
}

std::optional<TextStamps::Graphemes> TextStamps::graphemesOf(const QString& text,
                                                             const QFont& font) {
  const QFontMetricsF metrics(font);
  if (!cutsPlainly(text) || !metrics.inFont(QChar(kEllipsis))) return std::nullopt;
  QTextLayout layout(text, font);
  layout.beginLayout();
  QTextLine line = layout.createLine();
  line.setLineWidth(std::numeric_limits<int>::max() / 4);
  layout.endLayout();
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
  return graphemes;
}

const QStaticText& TextStamps::cut(const Key& key, const QString& shown, const QFont& font) {
  if (auto found = cut_.find(key); found != cut_.end()) return *found;
  if (cut_.size() >= kMaxCut) {
    olderCut_ = std::move(cut_);
    cut_.clear();
  }
  if (auto older = olderCut_.find(key); older != olderCut_.end()) {
    return *cut_.insert(key, *older);
  }
  return *cut_.insert(key, laidOut(shown, font));
}

const QStaticText& TextStamps::stamp(const QString& text, const QFont& font, double maxWidth) {
  const int width = static_cast<int>(std::floor(std::max(maxWidth, 0.0)));
  const int fontKey = fontIndex(font);
  const Key wholeKey{fontKey, -1, text};
  auto measured = measured_.find(wholeKey);
  if (measured == measured_.end()) {
    if (measured_.size() >= kMaxMeasured) measured_.clear();
    measured = measured_.insert(wholeKey, {laidOut(text, font),
                                           QFontMetricsF(font).horizontalAdvance(text),
                                           graphemesOf(text, font)});
  }
  // A text that fits, or of one character, is never cut.
  if (measured->advance <= width || text.size() <= 1) return measured->whole;
  if (!measured->graphemes) {
    // Widths are told apart from cuts by their sign.
    return cut({fontKey, -2 - width, text},
               QFontMetricsF(font).elidedText(text, Qt::ElideRight, width), font);
  }
  const Graphemes& g = *measured->graphemes;
  const double room = width - g.ellipsis;
  if (room < 0) return cut({fontKey, 0, QString()}, QString(), font);
  // The grapheme that reaches the room left beside the ellipsis is the first one cut, and the
  // last one always is.
  size_t first = 0;
  while (first + 1 < g.ends.size() && g.ends[first] < room) ++first;
  const int kept = g.starts[first];
  return cut({fontKey, kept, text}, text.left(kept) + QChar(kEllipsis), font);
}

}  // namespace nolvex
