/*
 * Reads and writes a countdown's target time and words the time left; the caller supplies the
 * current time, so nothing here reads the clock.
 */
#include "models/page/PageCountdown.h"

#include "utils/IsoDateTime.h"

namespace nolvex {

namespace PageCountdown {

std::optional<QDateTime> at(const PageBlock& block) {
  if (block.links.isEmpty()) return std::nullopt;
  const QString text = block.links.first().trimmed();
  if (text.isEmpty()) return std::nullopt;
  return readIsoDateTime(text);
}

QString remaining(const QDateTime& target, const QDateTime& now) {
  // Whole seconds only: 999 ms gives 0 and so "Now", as does a target already past.
  const qint64 left = now.msecsTo(target) / 1000;
  if (left < 1) return QStringLiteral("Now");
  const qint64 days = left / 86400;
  const qint64 hours = left / 3600 % 24;
  const qint64 minutes = left / 60 % 60;
  const qint64 seconds = left % 60;
  // Only the two largest units are shown: 90061 seconds is 1 day, 1 hour, 1 minute and 1 second,
  // and gives "1d 1h".
  if (days > 0) return QStringLiteral("%1d %2h").arg(days).arg(hours);
  if (hours > 0) return QStringLiteral("%1h %2m").arg(hours).arg(minutes);
  return QStringLiteral("%1m %2s").arg(minutes).arg(seconds);
}

QString encode(const QDateTime& target) {
  return writeIsoDateTime(target.toUTC());
}

}  // namespace PageCountdown

}  // namespace nolvex
