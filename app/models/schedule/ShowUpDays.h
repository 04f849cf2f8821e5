#pragma once
// The days on which the planner was opened, as the app-wide row keeps them for the dashboard: a
// JSON list of "YYYY-MM-DD" texts, ascending, no day twice, only the newest days kept.

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

namespace nolvex {

struct ShowUpDays {
  static constexpr int kMaxDays = 550;

  // The days of the stored list, ascending; an absent, empty or malformed text gives none, an
  // entry that is not a day or date-time is skipped, and repeats are kept.
  static QList<QDate> decode(const std::optional<QString>& text);
  // The days with that day added, sorted, no repeats, the newest kMaxDays kept.
  static QList<QDate> record(QList<QDate> days, const QDate& day);
  static QString encode(const QList<QDate>& days);
};

}  // namespace nolvex
