/*
 * Picks the largest unit that is not zero and adds minutes only to hours.
 */
#include "utils/format/DurationFormat.h"

namespace nolvex {

QString formatDuration(std::chrono::milliseconds duration) {
  using namespace std::chrono;
  const auto hours = duration_cast<std::chrono::hours>(duration).count();
  const auto minutes = duration_cast<std::chrono::minutes>(duration).count();
  if (hours == 0 && minutes == 0) {
    return QString::number(duration_cast<seconds>(duration).count()) + QLatin1Char('s');
  }
  if (hours == 0) return QString::number(minutes) + QLatin1Char('m');
  // 90 minutes give 1 hour and 30 past it, "1h 30m"; 120 leave 0 past it, so only "2h" is written.
  const auto pastHour = minutes - hours * 60;
  if (pastHour == 0) return QString::number(hours) + QLatin1Char('h');
  return QStringLiteral("%1h %2m").arg(hours).arg(pastHour);
}

}  // namespace nolvex
