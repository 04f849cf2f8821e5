#include "utils/fuzzy/FuzzyMatch.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <numeric>
#include <vector>

namespace nolvex {
namespace {

bool isWordCharacter(QChar c) {
  return (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9');
}

// Queries up to this long keep the edit table's two rows on the stack.
constexpr qsizetype kRowOnStack = 64;

// Whether the whole word, or a prefix of it from max(1, m - typos) to min(length - 1, m + typos)
// letters, lies within `typos` edits of the query (m letters long). One pass of the edit table
// down the word's letters serves every prefix at once: row L holds the distances of the first L
// letters. Row minima never fall, so once one exceeds the typos no longer prefix can match.
bool wordMatches(QStringView word, QStringView query, int typos) {
  const qsizetype m = query.size();
  // A word shorter than m - typos letters, and every prefix of it, is more than typos edits away.
  if (word.size() < m - typos) return false;
  const qsizetype shortest = std::max<qsizetype>(1, m - typos);
  const qsizetype longest = std::min<qsizetype>(word.size() - 1, m + typos);
  // The whole word longer than m + typos is more than typos edits away, as are longer prefixes.
  const qsizetype rows = std::min<qsizetype>(word.size(), m + typos);
  std::array<int, 2 * (kRowOnStack + 1)> onStack;
  std::vector<int> onHeap;
  int* previous = onStack.data();
  if (m > kRowOnStack) {
    onHeap.resize(size_t(2 * (m + 1)));
    previous = onHeap.data();
  }
  int* current = previous + m + 1;
  std::iota(previous, previous + m + 1, 0);
  for (qsizetype row = 1; row <= rows; ++row) {
    current[0] = static_cast<int>(row);
    int rowMinimum = current[0];
    const QChar letter = word[row - 1];
    for (qsizetype column = 1; column <= m; ++column) {
      const int substitution = previous[column - 1] + (letter == query[column - 1] ? 0 : 1);
      current[column] = std::min({previous[column] + 1, current[column - 1] + 1, substitution});
      rowMinimum = std::min(rowMinimum, current[column]);
    }
    if (rowMinimum > typos) return false;
    const bool counted = (row >= shortest && row <= longest) || row == word.size();
    if (counted && current[m] <= typos) return true;
    std::swap(previous, current);
  }
  return false;
}

}  // namespace

int allowedTypos(qsizetype queryLength) {
  if (queryLength <= 3) return 0;
  return queryLength <= 6 ? 1 : 2;
}

int boundedEditDistance(QStringView a, QStringView b, int limit) {
  if (a == b) return 0;
  if (std::abs(a.size() - b.size()) > limit) return limit + 1;
  if (a.isEmpty()) return static_cast<int>(b.size());
  if (b.isEmpty()) return static_cast<int>(a.size());
  std::vector<int> previous(b.size() + 1);
  std::vector<int> current(b.size() + 1);
  std::iota(previous.begin(), previous.end(), 0);
  for (qsizetype row = 1; row <= a.size(); ++row) {
    current[0] = static_cast<int>(row);
    for (qsizetype column = 1; column <= b.size(); ++column) {
      const int substitution = previous[column - 1] + (a[row - 1] == b[column - 1] ? 0 : 1);
      current[column] = std::min({previous[column] + 1, current[column - 1] + 1, substitution});
    }
    if (*std::min_element(current.begin(), current.end()) > limit) return limit + 1;
    std::swap(previous, current);
  }
  return previous.back();
}

bool fuzzyContains(QStringView text, QStringView query) {
  if (query.isEmpty() || text.contains(query)) return true;
  const int typos = allowedTypos(query.size());
  if (typos == 0) return false;
  qsizetype wordStart = 0;
  for (qsizetype i = 0; i <= text.size(); ++i) {
    if (i < text.size() && isWordCharacter(text[i])) continue;
    if (i > wordStart && wordMatches(text.mid(wordStart, i - wordStart), query, typos)) return true;
    wordStart = i + 1;
  }
  return false;
}

}  // namespace nolvex
