#pragma once
// Whether a selection in a writing field is a piece of text worth asking the companion about.

#include <QHashFunctions>
#include <QString>
#include <optional>

namespace nolvex {

// A selected piece of text and where it begins (UTF-16 code units, as the field counts).
struct SelectedText {
  int start = 0;
  QString text;

  bool operator==(const SelectedText&) const = default;
};

inline size_t qHash(const SelectedText& selected, size_t seed = 0) {
  return qHashMulti(seed, selected.start, selected.text);
}

namespace SelectionAsks {

// Selections shorter than this many characters besides white space, or longer than the
// longest in all, are not worth asking about.
inline constexpr int kMinimumVisibleCharacters = 3;
inline constexpr int kLongestSelection = 4000;

// The selection between base and extent (in either order), or none when it is collapsed, runs
// outside the text, holds fewer than three characters besides white space, or more than 4000
// characters in all.
std::optional<SelectedText> pick(const QString& text, int base, int extent);

}  // namespace SelectionAsks
}  // namespace nolvex
