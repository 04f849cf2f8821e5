#pragma once
// A monthly repeat on the nth or the last weekday ("2nd Tuesday", "Last Friday").

#include <QString>
#include <optional>

namespace nolvex {

struct RelativeRule {
  // 1 to 4: the nth occurrence in the month; absent: the last one. Callers reject other values
  // before they build a rule.
  std::optional<int> ordinal;
  int weekday = 1;  // 1 Monday to 7 Sunday

  // "2nd Tuesday", "Last Friday".
  QString label() const;
  // "monthly:2:tuesday", "monthly:last:friday".
  QString encode() const;

  bool operator==(const RelativeRule&) const = default;
};

}  // namespace nolvex
