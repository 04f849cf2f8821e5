#include "utils/IsoDateTime.h"

#include <QRegularExpression>

namespace nolvex {

namespace {

// The value of the two or four digits at `at`, or -1 when one of them is not a digit.
int digitsAt(const QString& text, qsizetype at, qsizetype count) {
  int value = 0;
  for (qsizetype i = at; i < at + count; ++i) {
    const char16_t c = text[i].unicode();
    if (c < u'0' || c > u'9') return -1;
    value = value * 10 + (c - u'0');
  }
  return value;
}

// The form this planner writes, "2025-06-10T09:30:05.250" with or without "Z" (or with more or
// fewer fraction digits, or a space for the "T"), read by hand: exports and histories hold
// thousands, and the pattern costs more than the rest of the reading. Nothing for any other form,
// which the pattern reads; for this form both give the same.
std::optional<std::optional<QDateTime>> readWrittenForm(const QString& text) {
  const qsizetype size = text.size();
  if (size < 19 || text[4] != u'-' || text[7] != u'-' || (text[10] != u'T' && text[10] != u' ') ||
      text[13] != u':' || text[16] != u':') {
    return std::nullopt;
  }
  const int year = digitsAt(text, 0, 4);
  const int month = digitsAt(text, 5, 2);
  const int day = digitsAt(text, 8, 2);
  const int hour = digitsAt(text, 11, 2);
  const int minute = digitsAt(text, 14, 2);
  const int second = digitsAt(text, 17, 2);
  if (year < 0 || month < 0 || day < 0 || hour < 0 || minute < 0 || second < 0) return std::nullopt;
  qsizetype at = 19;
  int milliseconds = 0;
  if (at < size && (text[at] == u'.' || text[at] == u',')) {
    const qsizetype first = ++at;
    while (at < size && text[at] >= u'0' && text[at] <= u'9') ++at;
    if (at == first) return std::nullopt;
    // Only the first three digits count, as milliseconds.
    for (qsizetype i = first; i < first + 3; ++i) {
      milliseconds = milliseconds * 10 + (i < at ? text[i].unicode() - u'0' : 0);
    }
  }
  const bool utc = at < size && (text[at] == u'Z' || text[at] == u'z');
  if (utc) ++at;
  if (at != size) return std::nullopt;
  const QDate date(year, month, day);
  const QTime time(hour, minute, second, milliseconds);
  if (!date.isValid() || !time.isValid()) return std::optional<QDateTime>();
  const QDateTime read(date, time, utc ? Qt::UTC : Qt::LocalTime);
  if (!read.isValid()) return std::optional<QDateTime>();
  return std::optional<QDateTime>(read);
}

}  // namespace

std::optional<QDateTime> readIsoDateTime(const QString& text) {
  if (auto written = readWrittenForm(text)) return *written;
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
