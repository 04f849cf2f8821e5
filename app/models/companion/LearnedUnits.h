#pragma once
// Four learned counts stored with the companion; carried as stored.

#include <cstdint>

#include "core/Json.h"

namespace nolvex {

struct LearnedUnits {
  std::int64_t w = 0;
  std::int64_t t = 0;
  std::int64_t r = 0;
  std::int64_t k = 0;

  // A non-object gives zeros; each key takes a number truncated toward zero, anything else 0.
  static LearnedUnits fromJson(const Json& value);
  Json toJson() const;

  bool operator==(const LearnedUnits&) const = default;
};

}  // namespace nolvex
