/*
 * Scores a label against a query by trying the match kinds from strongest to weakest and stopping
 * at the first that fits. The score bands do not overlap, so a shorter label gains only within its
 * own kind. Both strings are lowered once in score(), and the helpers rely on that.
 */
#include "widgets/palette/PaletteRank.h"

namespace nolvex {

namespace {

// Other characters split words, accented letters included: "café bar" gives "caf" and "bar".
bool isWordChar(QChar c) {
  const char16_t u = c.unicode();
  return (u >= u'a' && u <= u'z') || (u >= u'0' && u <= u'9');
}

}  // namespace

QStringList PaletteRank::words(const QString& lowered) {
  QStringList result;
  QString current;
  for (const QChar c : lowered) {
    if (isWordChar(c)) {
      current.append(c);
    } else if (!current.isEmpty()) {
      result.append(current);
      current.clear();
    }
  }
  if (!current.isEmpty()) result.append(current);
  return result;
}

// Walks the words in order and may skip some: in "go to calendar", "gc" takes g from the first
// word and c from the third.
bool PaletteRank::initialsMatch(const QStringList& words, const QString& query) {
  if (words.isEmpty()) return false;
  qsizetype j = 0;
  for (const QString& word : words) {
    if (j < query.size() && word.startsWith(query.at(j))) ++j;
    if (j == query.size()) return true;
  }
  return j == query.size();
}

// Takes the earliest place for each character in turn: "cdr" in "calendar" lands on 0, 5 and 7, a
// spread of 7 and so a score of 193.
std::optional<int> PaletteRank::subsequenceSpread(const QString& label, const QString& query) {
  qsizetype j = 0;
  qsizetype first = -1;
  qsizetype last = -1;
  for (qsizetype i = 0; i < label.size() && j < query.size(); ++i) {
    if (label.at(i) == query.at(j)) {
      if (first < 0) first = i;
      last = i;
      ++j;
    }
  }
  if (j < query.size()) return std::nullopt;
  return static_cast<int>(last - first);
}

std::optional<PaletteRank::Score> PaletteRank::score(const QString& label, const QString& query) {
  const QString q = query.trimmed().toLower();
  // An empty query gives every label the same score, so the stable sort in rank() keeps the input
  // order.
  if (q.isEmpty()) return Score{MatchKind::Prefix, 0};
  const QString l = label.toLower();
  const int bonus = std::clamp(60 - static_cast<int>(l.size()), 0, 60);
  if (l.startsWith(q)) return Score{MatchKind::Prefix, 1000 + bonus};
  const QStringList labelWords = words(l);
  for (const QString& word : labelWords) {
    if (word.startsWith(q)) return Score{MatchKind::WordPrefix, 800 + bonus};
  }
  if (initialsMatch(labelWords, q)) return Score{MatchKind::Initials, 600 + bonus};
  if (l.contains(q)) return Score{MatchKind::Substring, 400 + bonus};
  const auto spread = subsequenceSpread(l, q);
  if (!spread) return std::nullopt;
  return Score{MatchKind::Subsequence, 100 + std::clamp(100 - *spread, 0, 100)};
}

}  // namespace nolvex
