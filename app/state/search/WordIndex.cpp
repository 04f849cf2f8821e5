#include "state/search/WordIndex.h"

#include <QtAlgorithms>
#include <algorithm>

#include "utils/fuzzy/FuzzyMatch.h"

namespace nolvex {

namespace {

constexpr qsizetype kGram = 3;

// Blanks a search word can never hold, whatever else its split counts as white space.
bool isBlank(QChar c) {
  return c == u' ' || c == u'\t' || c == u'\n' || c == u'\v' || c == u'\f' || c == u'\r';
}

// Which of a-z and 0-9 the text holds, one bit each.
quint64 lettersOf(QStringView text) {
  quint64 letters = 0;
  for (const QChar c : text) {
    if (c >= u'a' && c <= u'z') letters |= quint64(1) << (c.unicode() - u'a');
    if (c >= u'0' && c <= u'9') letters |= quint64(1) << (26 + c.unicode() - u'0');
  }
  return letters;
}

quint64 gramAt(QStringView text, qsizetype at) {
  return (quint64(text[at].unicode()) << 32) | (quint64(text[at + 1].unicode()) << 16) |
         quint64(text[at + 2].unicode());
}

// Calls fn with each distinct blank-free piece of the text.
template <class Fn>
void forEachPiece(const QString& text, Fn&& fn) {
  qsizetype start = 0;
  for (qsizetype i = 0; i <= text.size(); ++i) {
    if (i < text.size() && !isBlank(text[i])) continue;
    if (i > start) fn(QStringView(text).mid(start, i - start));
    start = i + 1;
  }
}

}  // namespace

int WordIndex::add(const QString& text) {
  const int number = int(alive_.size());
  alive_.push_back(true);
  forEachPiece(text, [&](QStringView view) {
    const QString piece = view.toString();
    auto known = pieceIds_.constFind(piece);
    int id;
    if (known != pieceIds_.cend()) {
      id = *known;
    } else {
      id = int(pieces_.size());
      pieceIds_.insert(piece, id);
      pieces_.push_back({piece, {}, lettersOf(piece)});
      QList<quint64> seen;
      for (qsizetype at = 0; at + kGram <= piece.size(); ++at) {
        const quint64 gram = gramAt(piece, at);
        if (seen.contains(gram)) continue;
        seen.append(gram);
        trigrams_[gram].push_back(id);
      }
    }
    std::vector<int>& numbers = pieces_[size_t(id)].numbers;
    if (numbers.empty() || numbers.back() != number) numbers.push_back(number);
  });
  return number;
}

void WordIndex::remove(int number) {
  if (number < 0 || number >= numbers() || !alive_[size_t(number)]) return;
  alive_[size_t(number)] = false;
  // The pieces keep the number, skipped from now on, so that their lists stay ascending.
  ++removed_;
}

void WordIndex::clear() {
  pieces_.clear();
  pieceIds_.clear();
  trigrams_.clear();
  alive_.clear();
  removed_ = 0;
}

template <class Matches>
std::vector<int> WordIndex::numbersOfPieces(Matches&& matches) const {
  std::vector<int> found;
  bool sorted = true;
  matches([&](int pieceId) {
    for (const int number : pieces_[size_t(pieceId)].numbers) {
      if (!alive_[size_t(number)]) continue;
      if (!found.empty() && number <= found.back()) sorted = false;
      found.push_back(number);
    }
  });
  if (!sorted) {
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
  }
  return found;
}

std::vector<int> WordIndex::allNumbers() const {
  std::vector<int> all;
  for (int number = 0; number < numbers(); ++number) {
    if (alive_[size_t(number)]) all.push_back(number);
  }
  return all;
}

std::vector<int> WordIndex::intersected(std::vector<int> a, const std::vector<int>& b) {
  std::vector<int> both;
  std::set_intersection(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(both));
  return both;
}

std::vector<int> WordIndex::holdingAll(const QStringList& words) const {
  std::optional<std::vector<int>> kept;
  for (const QString& word : words) {
    if (word.size() < kGram) continue;
    // The rarest run of three of the word narrows the pieces to test.
    const std::vector<int>* fewest = nullptr;
    for (qsizetype at = 0; at + kGram <= word.size(); ++at) {
      const auto found = trigrams_.constFind(gramAt(word, at));
      if (found == trigrams_.cend()) return {};
      if (!fewest || found->size() < fewest->size()) fewest = &*found;
    }
    std::vector<int> holding = numbersOfPieces([&](auto&& take) {
      for (const int id : *fewest) {
        if (pieces_[size_t(id)].text.contains(word)) take(id);
      }
    });
    kept = kept ? intersected(std::move(*kept), holding) : std::move(holding);
    if (kept->empty()) return {};
  }
  return kept ? std::move(*kept) : allNumbers();
}

std::vector<int> WordIndex::nearAll(const QStringList& words) const {
  std::optional<std::vector<int>> kept;
  for (const QString& word : words) {
    // Each edit spares one letter of the word at most: a piece lacking more of its letters than
    // it may have typos holds neither the word nor anything near it.
    const quint64 letters = lettersOf(word);
    const int typos = allowedTypos(word.size());
    std::vector<int> near = numbersOfPieces([&](auto&& take) {
      for (size_t id = 0; id < pieces_.size(); ++id) {
        const Piece& piece = pieces_[id];
        if (int(qPopulationCount(letters & ~piece.letters)) > typos) continue;
        if (fuzzyContains(piece.text, word)) take(int(id));
      }
    });
    kept = kept ? intersected(std::move(*kept), near) : std::move(near);
    if (kept->empty()) return {};
  }
  return kept ? std::move(*kept) : allNumbers();
}

}  // namespace nolvex
