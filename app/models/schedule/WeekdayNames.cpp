/*
 * Derives the three forms of a weekday name from one table, so that the full name, the stored form
 * and the label agree.
 */
#include "models/schedule/WeekdayNames.h"

#include <array>

namespace nolvex {
namespace {

constexpr std::array<const char*, 7> kFullNames{"monday", "tuesday",  "wednesday", "thursday",
                                                "friday", "saturday", "sunday"};

bool inWeek(int weekday) {
  return weekday >= 1 && weekday <= 7;
}

}  // namespace

QString weekdayFullName(int weekday) {
  return inWeek(weekday) ? QString::fromLatin1(kFullNames[weekday - 1]) : QString();
}

QString weekdayTextForm(int weekday) {
  // "thursday" becomes "thu"; an empty name stays empty.
  return weekdayFullName(weekday).left(3);
}

QString weekdayShortLabel(int weekday) {
  QString label = weekdayTextForm(weekday);
  if (!label.isEmpty()) label[0] = label[0].toUpper();
  return label;
}

// The comparison is case-sensitive: "mon" gives 1, while "Mon" gives nothing, so callers
// lower-case first.
std::optional<int> weekdayOfTextForm(QStringView text) {
  for (int weekday = 1; weekday <= 7; ++weekday) {
    if (text == weekdayTextForm(weekday)) return weekday;
  }
  return std::nullopt;
}

}  // namespace nolvex
