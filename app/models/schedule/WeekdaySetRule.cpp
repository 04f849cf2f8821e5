/*
 * Converts a set of weekdays to a label and to its stored text, and reads that text back. The
 * ordered set keeps both outputs in Monday-to-Sunday order, whatever order the days were chosen
 * in.
 */
#include "models/schedule/WeekdaySetRule.h"

#include <QStringList>

#include "models/schedule/WeekdayNames.h"

namespace nolvex {
namespace {

const QString kPrefix = QStringLiteral("weekdays");

}  // namespace

QString WeekdaySetRule::label() const {
  // The named cases need an exact match; Monday to Saturday falls through to the joined labels.
  if (selected == std::set<int>{1, 2, 3, 4, 5, 6, 7}) return QStringLiteral("Every day");
  if (selected == std::set<int>{1, 2, 3, 4, 5}) return QStringLiteral("Every weekday");
  if (selected == std::set<int>{6, 7}) return QStringLiteral("Weekends");
  QStringList labels;
  for (int day : selected) {
    if (const QString label = weekdayShortLabel(day); !label.isEmpty()) labels << label;
  }
  return labels.join(QStringLiteral(", "));
}

QString WeekdaySetRule::encode() const {
  QStringList forms;
  for (int day : selected) {
    if (const QString form = weekdayTextForm(day); !form.isEmpty()) forms << form;
  }
  return kPrefix + QLatin1Char(':') + forms.join(QLatin1Char(','));
}

std::optional<WeekdaySetRule> WeekdaySetRule::parse(const QString& text) {
  // Lower-casing makes the prefix and the day names match in any case.
  const QStringList parts = text.toLower().split(QLatin1Char(':'));
  if (parts.size() != 2 || parts[0] != kPrefix) return std::nullopt;
  WeekdaySetRule rule;
  // Splitting an empty part gives one empty entry, so "weekdays:" is refused, as is
  // "weekdays:mon,,fri". A repeated day merges in the set.
  for (const QString& form : parts[1].split(QLatin1Char(','))) {
    const auto day = weekdayOfTextForm(form.trimmed());
    if (!day) return std::nullopt;
    rule.selected.insert(*day);
  }
  if (rule.selected.empty()) return std::nullopt;
  return rule;
}

}  // namespace nolvex
