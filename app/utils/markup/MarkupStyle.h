#pragma once
// The flags of one run of inline markup: bold, italic, code and strike.

#include <QString>
#include <optional>

namespace nolvex {

// The flags copyWith changes; an absent one keeps its value.
struct MarkupStyleChange {
  std::optional<bool> bold;
  std::optional<bool> italic;
  std::optional<bool> code;
  std::optional<bool> strike;
};

struct MarkupStyle {
  bool bold = false;
  bool italic = false;
  bool code = false;
  bool strike = false;

  MarkupStyle copyWith(const MarkupStyleChange& change) const;
  bool any() const { return bold || italic || code || strike; }
  // "plain", or the set flags joined by "+" ("bold+code").
  QString toString() const;

  bool operator==(const MarkupStyle&) const = default;
};

}  // namespace nolvex
