#pragma once
// Which palette commands match a query, and in which order: a fixed ladder of match kinds.

#include <QString>
#include <QStringList>
#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

namespace nolvex {

class PaletteRank {
 public:
  enum class MatchKind { Prefix, WordPrefix, Initials, Substring, Subsequence };

  struct Score {
    MatchKind kind;
    int score;
    friend bool operator==(const Score&, const Score&) = default;
  };

  // Prefix 1000–1060, word prefix 800–860, initials 600–660, substring 400–460, subsequence
  // 100–200; none when the label does not match.
  static std::optional<Score> score(const QString& label, const QString& query);

  // The matching items, best first; equal scores keep their input order.
  template <class T>
  static std::vector<T> rank(const std::vector<T>& items, const QString& query,
                             const std::function<QString(const T&)>& labelOf) {
    struct Candidate {
      std::size_t at;
      int score;
    };
    std::vector<Candidate> kept;
    for (std::size_t i = 0; i < items.size(); ++i) {
      if (auto s = score(labelOf(items[i]), query)) kept.push_back({i, s->score});
    }
    std::stable_sort(kept.begin(), kept.end(),
                     [](const Candidate& a, const Candidate& b) { return a.score > b.score; });
    std::vector<T> ranked;
    ranked.reserve(kept.size());
    for (const Candidate& c : kept) ranked.push_back(items[c.at]);
    return ranked;
  }

 private:
  static QStringList words(const QString& lowered);
  static bool initialsMatch(const QStringList& words, const QString& query);
  static std::optional<int> subsequenceSpread(const QString& label, const QString& query);
};

}  // namespace nolvex
