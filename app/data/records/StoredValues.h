#pragma once
// How each field type is stored, read back, written as JSON, printed and hashed.

#include <QDateTime>
#include <QString>
#include <optional>

#include "core/Json.h"
#include "data/SqlStatement.h"
#include "data/SqlValue.h"

namespace nolvex {

// Whole seconds since the epoch: milliseconds divided by 1000, the remainder dropped toward zero.
qint64 storedSeconds(const QDateTime& instant);
// The local date-time of a stored second.
QDateTime fromStoredSeconds(qint64 seconds);

SqlValue storedValue(const QString& value);
SqlValue storedValue(qint64 value);
SqlValue storedValue(double value);
SqlValue storedValue(bool value);
SqlValue storedValue(const QDateTime& value);
template <class T>
SqlValue storedValue(const std::optional<T>& value) {
  return value ? storedValue(*value) : SqlValue();
}

// Reads result column `index` into out; false when it holds NULL (out is then unchanged).
bool readStored(const SqlStatement& row, int index, QString& out);
bool readStored(const SqlStatement& row, int index, qint64& out);
bool readStored(const SqlStatement& row, int index, double& out);
// Any value but 0 reads as true.
bool readStored(const SqlStatement& row, int index, bool& out);
bool readStored(const SqlStatement& row, int index, QDateTime& out);
template <class T>
bool readStored(const SqlStatement& row, int index, std::optional<T>& out) {
  T value{};
  if (readStored(row, index, value)) {
    out = std::move(value);
  } else {
    out.reset();
  }
  return true;
}

// JSON form: date-times as integer milliseconds since the epoch.
Json jsonValue(const QString& value);
Json jsonValue(qint64 value);
Json jsonValue(double value);
Json jsonValue(bool value);
Json jsonValue(const QDateTime& value);
template <class T>
Json jsonValue(const std::optional<T>& value) {
  return value ? jsonValue(*value) : Json();
}

// Text form: reals always with a decimal point, date-times as local "yyyy-MM-dd HH:mm:ss.zzz".
QString textValue(const QString& value);
QString textValue(qint64 value);
QString textValue(double value);
QString textValue(bool value);
QString textValue(const QDateTime& value);
template <class T>
QString textValue(const std::optional<T>& value) {
  return value ? textValue(*value) : QStringLiteral("null");
}

// Hashes that agree with field equality (reals by value, date-times by instant).
size_t hashValue(const QString& value, size_t seed);
size_t hashValue(qint64 value, size_t seed);
size_t hashValue(double value, size_t seed);
size_t hashValue(bool value, size_t seed);
size_t hashValue(const QDateTime& value, size_t seed);
template <class T>
size_t hashValue(const std::optional<T>& value, size_t seed) {
  return value ? hashValue(*value, seed) : hashValue(qint64{-1}, ~seed);
}

}  // namespace nolvex
