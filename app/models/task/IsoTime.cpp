/*
 * Writes times as ISO 8601 text and reads them back through one pattern. The pattern settles only
 * the shape; the ranges are then checked by QDate, QTime and the offset test, and a failure in any
 * of them gives no time.
 */
#include "models/task/IsoTime.h"

#include <QRegularExpression>

namespace nolvex {

// A time that is not plain UTC, including one with a fixed offset, is converted to local time
// first, so its own offset does not reach the text.
QString isoTimeText(const QDateTime& time) {
  static const QString kFormat = QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz");
  if (time.timeSpec() == Qt::UTC) return time.toString(kFormat) + QLatin1Char('Z');
  return time.toLocalTime().toString(kFormat);
}

std::optional<QDateTime> readIsoTime(const QString& text) {
  static const QRegularExpression kPattern(QStringLiteral(
      R"(^(\d{4})-(\d{2})-(\d{2})(?:[T ](\d{2}):(\d{2})(?::(\d{2})(?:[.,](\d{1,9}))?)?)?)"
      R"((Z|z|[+-]\d{2}(?::?\d{2})?)?$)"));
  const auto match = kPattern.match(text);
  if (!match.hasMatch()) return std::nullopt;
  // An optional group that did not match is captured as empty text, which toInt() turns into 0, so
  // a date alone starts at 00:00:00.
  const auto number = [&](int group) { return match.captured(group).toInt(); };
  const QDate date(number(1), number(2), number(3));
  if (!date.isValid()) return std::nullopt;
  const QString fraction = match.captured(7);
  // Padding on the right gives the digits their decimal place: "5" becomes 500. Further digits are
  // cut, not rounded: "1239" becomes 123.
  const int millis = fraction.leftJustified(3, QLatin1Char('0')).left(3).toInt();
  const QTime clock(number(4), number(5), number(6), millis);
  if (!clock.isValid()) return std::nullopt;
  const QString zone = match.captured(8);
  QDateTime time;
  if (zone.isEmpty()) {
    time = QDateTime(date, clock);
  } else if (zone.compare(QLatin1String("z"), Qt::CaseInsensitive) == 0) {
    time = QDateTime(date, clock, Qt::UTC);
  } else {
    // Without the colon "+05:30" and "+0530" read alike, as 19800 seconds; "-03" has no minutes
    // and gives -10800.
    const QString digits = zone.mid(1).remove(QLatin1Char(':'));
    const int hours = digits.left(2).toInt();
    const int minutes = digits.size() > 2 ? digits.mid(2).toInt() : 0;
    if (hours > 23 || minutes > 59) return std::nullopt;
    const int sign = zone.startsWith(QLatin1Char('-')) ? -1 : 1;
    time = QDateTime(date, clock, Qt::OffsetFromUTC, sign * (hours * 3600 + minutes * 60));
  }
  if (!time.isValid()) return std::nullopt;
  return time;
}

std::optional<QDateTime> readIsoTime(const Json& value) {
  if (!value.is_string()) return std::nullopt;
  return readIsoTime(fromUtf8(value.get_ref<const std::string&>()));
}

}  // namespace nolvex
