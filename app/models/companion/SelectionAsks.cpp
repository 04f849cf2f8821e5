/*
 * Orders the two ends of a selection and returns the text between them, or none when a limit
 * fails. Bounds and length are checked before copying, so an oversized selection is never copied
 * or scanned.
 */
#include "models/companion/SelectionAsks.h"

#include <algorithm>

namespace nolvex::SelectionAsks {

std::optional<SelectedText> pick(const QString& text, int base, int extent) {
  if (base == extent) return std::nullopt;
  const int from = std::min(base, extent);
  const int to = std::max(base, extent);
  if (from < 0 || to > text.size()) return std::nullopt;
  if (to - from > kLongestSelection) return std::nullopt;
  const QString selected = text.mid(from, to - from);
  const auto visible =
      std::count_if(selected.cbegin(), selected.cend(), [](QChar c) { return !c.isSpace(); });
  // "a b" is three characters long but has only two visible ones, so it is refused.
  if (visible < kMinimumVisibleCharacters) return std::nullopt;
  return SelectedText{from, selected};
}

}  // namespace nolvex::SelectionAsks
