/*
 * Maps a recap period to its length in days and its heading; a month is a flat 30 days, and a
 * value outside the enumerators counts as a single day.
 */
#include "models/recap/Recap.h"

namespace nolvex {

int RecapPeriodX::days(RecapPeriod period) {
  switch (period) {
    case RecapPeriod::day:
      return 1;
    case RecapPeriod::week:
      return 7;
    case RecapPeriod::month:
      return 30;
  }
  return 1;
}

QString RecapPeriodX::label(RecapPeriod period) {
  switch (period) {
    case RecapPeriod::day:
      return QStringLiteral("Today");
    case RecapPeriod::week:
      return QStringLiteral("This week");
    case RecapPeriod::month:
      return QStringLiteral("This month");
  }
  return QStringLiteral("Today");
}

}  // namespace nolvex
