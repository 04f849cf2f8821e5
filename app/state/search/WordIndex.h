#pragma once
// Finds, among many lower-case texts, the few that can hold every word of a search (as written,
// or within the typos the search allows) without testing each text: a search word never holds a
// blank, so it lies inside one of the blank-free pieces of a text that holds it, and the distinct
// pieces of all the texts are far fewer than the texts. The caller tests the texts found.

#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace nolvex {

class WordIndex {
 public:
  // Takes in a text under the next number (0, 1, … in the order added).
  int add(const QString& text);
  // Lets the text of that number go; its number is not given again until clear().
  void remove(int number);
  void clear();
  // Numbers given since the last clear(), and those let go among them.
  int numbers() const { return int(alive_.size()); }
  int removed() const { return removed_; }

  // The numbers, ascending, of the texts that hold every word as a substring, and perhaps a few
  // more; every number when a word is too short to look up.
  std::vector<int> holdingAll(const QStringList& words) const;
  // The same for the typo-tolerant test of every word (fuzzyContains).
  std::vector<int> nearAll(const QStringList& words) const;

 private:
  struct Piece {
    QString text;
    std::vector<int> numbers;  // ascending, those let go among them
    quint64 letters = 0;       // which of a-z and 0-9 it holds
  };
  // Each piece's numbers for the pieces found by `matches`, as one ascending list of live ones.
  template <class Matches>
  std::vector<int> numbersOfPieces(Matches&& matches) const;
  std::vector<int> allNumbers() const;
  static std::vector<int> intersected(std::vector<int> a, const std::vector<int>& b);

  std::vector<Piece> pieces_;
  QHash<QString, int> pieceIds_;
  // The pieces holding each run of three characters.
  QHash<quint64, std::vector<int>> trigrams_;
  std::vector<bool> alive_;
  int removed_ = 0;
};

}  // namespace nolvex
