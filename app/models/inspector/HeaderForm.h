#pragma once
// Which form the inspector's header takes for the width it is given: one row, or a column of
// the controls row, the navigator and the title.

#include <optional>

namespace nolvex {

enum class HeaderForm { oneRow, column };

inline constexpr int kHeaderOneRowMinWidth = 600;

// An unbounded width (none) takes one row.
constexpr HeaderForm headerFormFor(std::optional<int> width) {
  return !width || *width >= kHeaderOneRowMinWidth ? HeaderForm::oneRow : HeaderForm::column;
}

}  // namespace nolvex
