/*
 * Converts field values to and from their SQLite form, and to JSON, text and hashes, with an
 * overload per type that the record templates pick by the field's type. Date-times are stored in
 * whole seconds but go to JSON and hashes in milliseconds, so one that had a fraction of a second
 * differs after it is written and read back.
 */
#include "data/records/StoredValues.h"

#include <QHashFunctions>
#include <QLocale>

#include "data/records/LocalTimes.h"

namespace nolvex {

// The division drops the fraction toward zero: 1999 ms gives 1, and -500 ms gives 0.
qint64 storedSeconds(const QDateTime& instant) {
  return instant.toMSecsSinceEpoch() / 1000;
}

QDateTime fromStoredSeconds(qint64 seconds) {
  return localTimeOfSecond(seconds);
}

SqlValue storedValue(const QString& value) {
  return SqlValue(value);
}
SqlValue storedValue(qint64 value) {
  return SqlValue(value);
}
SqlValue storedValue(double value) {
  return SqlValue(value);
}
SqlValue storedValue(bool value) {
  return SqlValue(value);
}
SqlValue storedValue(const QDateTime& value) {
  return SqlValue(storedSeconds(value));
}

// Each read below asks SQLite for the value first and for its type only where the value could
// stand for NULL: a text is null only for NULL, a number reads as 0 for NULL. A row of many
// columns then costs one call a column for most of them instead of two or three.

bool readStored(const SqlStatement& row, int index, QString& out) {
  // The test is for a null string, not an empty one, so an empty stored text counts as a value.
  // When the column is NULL, out is left untouched, here and in the overloads below.
  QString text = row.text(index);
  if (text.isNull()) return false;
  out = std::move(text);
  return true;
}

bool readStored(const SqlStatement& row, int index, qint64& out) {
  const qint64 value = row.integer(index);
  if (value == 0 && row.isNull(index)) return false;
  out = value;
  return true;
}

bool readStored(const SqlStatement& row, int index, double& out) {
  const double value = row.real(index);
  if (value == 0.0 && row.isNull(index)) return false;
  out = value;
  return true;
}

bool readStored(const SqlStatement& row, int index, bool& out) {
  const qint64 value = row.integer(index);
  if (value == 0 && row.isNull(index)) return false;
  out = value != 0;
  return true;
}

bool readStored(const SqlStatement& row, int index, QDateTime& out) {
  // Zero is also a real time, the start of the epoch, so only the type check can tell it from
  // NULL.
  const qint64 value = row.integer(index);
  if (value == 0 && row.isNull(index)) return false;
  out = fromStoredSeconds(value);
  return true;
}

Json jsonValue(const QString& value) {
  return toUtf8(value);
}
Json jsonValue(qint64 value) {
  return value;
}
Json jsonValue(double value) {
  return value;
}
Json jsonValue(bool value) {
  return value;
}
Json jsonValue(const QDateTime& value) {
  return value.toMSecsSinceEpoch();
}

QString textValue(const QString& value) {
  return value;
}
QString textValue(qint64 value) {
  return QString::number(value);
}

QString textValue(double value) {
  // The shortest form that reads back as the same double. A whole number gets a ".0" to look
  // different from an integer: 5 becomes 5.0, while 0.5 and 1e+20 stay as they are.
  QString text = QString::number(value, 'g', QLocale::FloatingPointShortest);
  const bool plainNumber = !text.contains(QLatin1Char('.')) && !text.contains(QLatin1Char('e')) &&
                           !text.contains(QLatin1String("inf")) &&
                           !text.contains(QLatin1String("nan"));
  if (plainNumber) text += QStringLiteral(".0");
  return text;
}

QString textValue(bool value) {
  return value ? QStringLiteral("true") : QStringLiteral("false");
}

QString textValue(const QDateTime& value) {
  return value.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
}

size_t hashValue(const QString& value, size_t seed) {
  return qHash(value, seed);
}
size_t hashValue(qint64 value, size_t seed) {
  return qHash(value, seed);
}
size_t hashValue(double value, size_t seed) {
  // 0.0 and -0.0 compare equal, so both are hashed as 0.0 to keep equal rows on equal hashes.
  return qHash(value == 0.0 ? 0.0 : value, seed);
}
size_t hashValue(bool value, size_t seed) {
  return qHash(value ? 1 : 0, seed);
}
size_t hashValue(const QDateTime& value, size_t seed) {
  // QDateTime equality compares instants, so the hash uses the instant and ignores the time zone
  // it is expressed in.
  return qHash(value.toMSecsSinceEpoch(), seed);
}

}  // namespace nolvex
