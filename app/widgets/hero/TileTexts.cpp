/*
 * Formats times and offsets as short English labels, and steps the second clock through a fixed
 * ring of minute offsets. The functions keep no state: what they return depends on their arguments
 * alone.
 */
#include "widgets/hero/TileTexts.h"

#include <array>
#include <cmath>
#include <cstdlib>

namespace nolvex {

namespace {

constexpr std::array<int, 8> kSecondClockCycle{0, -480, -300, -60, 60, 330, 480, 540};

QString twoDigitsOf(qint64 value) { return QStringLiteral("%1").arg(value, 2, 10, QChar('0')); }

}  // namespace

// Minutes are cut, not rounded, so 59 min 59 s gives "59m". From ten hours on the hours are
// rounded: 10 h 30 min gives "11h".
QString _hours(std::optional<std::chrono::microseconds> duration) {
  if (!duration || duration->count() == 0) return QStringLiteral("0h");
  const qint64 minutes = std::chrono::duration_cast<std::chrono::minutes>(*duration).count();
  const double hours = static_cast<double>(minutes) / 60.0;
  if (minutes < 60) return QStringLiteral("%1m").arg(minutes);
  if (hours >= 10) return QStringLiteral("%1h").arg(static_cast<qint64>(std::round(hours)));
  return QStringLiteral("%1h").arg(hours, 0, 'f', 1);
}

QString _agoLabel(const QDateTime& moment, const QDateTime& now) {
  const QDate then = moment.date();
  const QDate today = now.date();
  if (then.day() == today.day() && then.month() == today.month() && then.year() < today.year()) {
    const int years = today.year() - then.year();
    return years == 1 ? QStringLiteral("a year ago") : QStringLiteral("%1 years ago").arg(years);
  }
  // Whole days are cut first and the weeks then rounded: 10 days is 1.43 weeks and gives "a week
  // ago", while 11 days is 1.57 and gives "2 weeks ago".
  const qint64 days = moment.secsTo(now) / 86400;
  const qint64 weeks = static_cast<qint64>(std::round(static_cast<double>(days) / 7.0));
  return weeks > 1 ? QStringLiteral("%1 weeks ago").arg(weeks) : QStringLiteral("a week ago");
}

QString _offsetLabel(qint64 minutes) {
  const QString sign = minutes >= 0 ? QStringLiteral("+") : QStringLiteral("-");
  // The sign is kept apart so that the division and remainder work on a positive number: -90 gives
  // 1 and 30, so "-1:30 from here".
  const qint64 whole = std::llabs(minutes);
  const qint64 rest = whole % 60;
  if (rest == 0) return QStringLiteral("%1%2h from here").arg(sign).arg(whole / 60);
  return QStringLiteral("%1%2:%3 from here").arg(sign).arg(whole / 60).arg(twoDigitsOf(rest));
}

QString pillClockText(std::chrono::milliseconds time) {
  const qint64 seconds = std::max<qint64>(0, time.count() / 1000);
  const qint64 hours = seconds / 3600;
  const QString rest = twoDigitsOf((seconds / 60) % 60) + ':' + twoDigitsOf(seconds % 60);
  return hours > 0 ? QStringLiteral("%1:%2").arg(hours).arg(rest) : rest;
}

int nextSecondClockOffset(std::optional<int> current) {
  // No stored offset counts as 0, so the first tap gives -480; after 540 the index wraps back to
  // 0.
  const int offset = current.value_or(0);
  for (std::size_t i = 0; i < kSecondClockCycle.size(); ++i) {
    if (kSecondClockCycle[i] == offset) return kSecondClockCycle[(i + 1) % kSecondClockCycle.size()];
  }
  return 0;
}

}  // namespace nolvex
