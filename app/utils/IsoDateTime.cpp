#include "utils/IsoDateTime.h"

#include <QRegularExpression>

namespace nolvex {

std::optional<QDateTime> readIsoDateTime(const QString& text) {
  static const QRegularExpression pattern(
      QStringLiteral("^([+-]?\\d{4,6})-?(\\d\\d)-?(\\d\\d)"
                     "(?:[ T](\\d\\d)(?::?(\\d\\d)(?::?(\\d\\d)(?:[.,](\\d+))?)?)?"
                     "( ?[zZ]| ?([-+])(\\d\\d)(?::?(\\d\\d))?)?)?$"));
  const auto match = pattern.match(text);
  if (!match.hasMatch()) return std::nullopt;
  const QDate date(match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt());
  const QString fraction = match.captured(7);
  const int milliseconds = fraction.isEmpty() ? 0 : fraction.left(3).leftJustified(3, u'0').toInt();
  const QTime time(match.captured(4).toInt(), match.captured(5).toInt(), match.captured(6).toInt(),
                   milliseconds);
  if (!date.isValid() || !time.isValid()) return std::nullopt;
  if (match.captured(8).isEmpty()) {
    const QDateTime local(date, time, Qt::LocalTime);
    if (!local.isValid()) return std::nullopt;
    return local;
  }
  int offsetSeconds = 0;
  if (!match.captured(9).isEmpty()) {
    const int hours = match.captured(10).toInt();
    const int minutes = match.captured(11).toInt();
    if (minutes > 59) return std::nullopt;
    offsetSeconds = (hours * 60 + minutes) * 60 * (match.captured(9) == u"-" ? -1 : 1);
  }
  return QDateTime(date, time, Qt::UTC).addSecs(-offsetSeconds);
}

QString writeIsoDateTime(const QDateTime& time) {
  const bool local = time.timeSpec() == Qt::LocalTime;
  const QDateTime shown = local ? time : time.toUTC();
  const QDate date = shown.date();
  const QTime clock = shown.time();
  if (!date.isValid() || !clock.isValid() || date.year() < 0 || date.year() > 9999) {
    return shown.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")) +
           (local ? QString() : QStringLiteral("Z"));
  }
  // Written by hand: the locale's formatter costs far more, and exports write many of these.
  char text[24];
  char* at = text;
  const auto digits = [&at](int value, int count) {
    for (int i = count - 1; i >= 0; --i) {
      at[i] = static_cast<char>('0' + value % 10);
      value /= 10;
    }
    at += count;
  };
  const auto mark = [&at](char c) { *at++ = c; };
  digits(date.year(), 4);
  mark('-');
  digits(date.month(), 2);
  mark('-');
  digits(date.day(), 2);
  mark('T');
  digits(clock.hour(), 2);
  mark(':');
  digits(clock.minute(), 2);
  mark(':');
  digits(clock.second(), 2);
  mark('.');
  digits(clock.msec(), 3);
  if (!local) mark('Z');
  return QString::fromLatin1(text, at - text);
}

}  // namespace nolvex
