#pragma once
// Compile-time checks for a table with one row per kind of a growing enumeration, so that a kind
// left out of a table, or listed twice or out of place, does not build.

#include <array>
#include <cstddef>

namespace nolvex {

// Whether row i describes the kind declared i-th, for every row: with the table sized by the
// enumeration's count, every kind has exactly its own row.
template <class Row, std::size_t N>
constexpr bool rowsFollowKinds(const std::array<Row, N>& rows) {
  for (std::size_t i = 0; i < N; ++i) {
    if (static_cast<std::size_t>(rows[i].kind) != i) return false;
  }
  return true;
}

}  // namespace nolvex
