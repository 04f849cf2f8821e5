#include "utils/fuzzy/FuzzyMatch.h"

#include <algorithm>
#include <cstdlib>
#include <numeric>
#include <vector>

namespace nolvex {
namespace {

bool isWordCharacter(QChar c) {
  return (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9');
}

bool wordMatches(QStringView word, QStringView query, int typos) {
  if (boundedEditDistance(word, query, typos) <= typos) return true;
  const qsizetype shortest = std::max<qsizetype>(1, query.size() - typos);
  const qsizetype longest = std::min<qsizetype>(word.size() - 1, query.size() + typos);
  for (qsizetype length = shortest; length <= longest; ++length) {
    if (boundedEditDistance(word.left(length), query, typos) <= typos) return true;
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
