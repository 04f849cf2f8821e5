#pragma once
// A repeat on chosen weekdays ("Mon, Wed, Fri"), stored as "weekdays:mon,wed,fri".

#include <QString>
#include <optional>
#include <set>

namespace nolvex {

struct WeekdaySetRule {
  std::set<int> selected;  // weekday numbers, 1 Monday to 7 Sunday

  // "Every day", "Every weekday", "Weekends" or the short day labels joined by ", ".
  QString label() const;
  // "weekdays:" and the chosen days' stored forms in day order, joined by ",".
  QString encode() const;
  // The rule of a stored form; nothing for a null, malformed or empty form.
  static std::optional<WeekdaySetRule> parse(const QString& text);

  bool operator==(const WeekdaySetRule&) const = default;
};

}  // namespace nolvex
