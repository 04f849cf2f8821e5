/*
 * Converts a stored value to the form a reader asks for, and hashes values in step with their
 * equality. Each conversion switches on the kind, and the kinds it has no rule for fall out of the
 * switch to a zero or null result. The hash reads a value back through the conversion of its own
 * kind, which returns it unchanged.
 */
#include "data/SqlValue.h"

#include <QHashFunctions>
#include <QLocale>

namespace nolvex {

qint64 SqlValue::toInteger() const {
  switch (kind()) {
    case Kind::Integer:
      return std::get<qint64>(value_);
    case Kind::Real:
      return static_cast<qint64>(std::get<double>(value_));
    case Kind::Text:
      return std::get<QString>(value_).toLongLong();
    case Kind::Null:
    case Kind::Blob:
      break;
  }
  return 0;
}

double SqlValue::toReal() const {
  switch (kind()) {
    case Kind::Integer:
      return static_cast<double>(std::get<qint64>(value_));
    case Kind::Real:
      return std::get<double>(value_);
    case Kind::Text:
      return std::get<QString>(value_).toDouble();
    case Kind::Null:
    case Kind::Blob:
      break;
  }
  return 0.0;
}

QString SqlValue::toText() const {
  switch (kind()) {
    case Kind::Integer:
      return QString::number(std::get<qint64>(value_));
    case Kind::Real:
      // The fewest digits that read back as the same double, so 0.1 gives "0.1".
      return QString::number(std::get<double>(value_), 'g', QLocale::FloatingPointShortest);
    case Kind::Text:
      return std::get<QString>(value_);
    case Kind::Blob:
      return QString::fromUtf8(std::get<QByteArray>(value_));
    case Kind::Null:
      break;
  }
  return {};
}

size_t qHash(const SqlValue& value, size_t seed) {
  switch (value.kind()) {
    case SqlValue::Kind::Integer:
      // The leading number keeps kinds apart: integer 1 and real 1.0 compare unequal and feed
      // different input to the hash.
      return qHashMulti(seed, 1, value.toInteger());
    case SqlValue::Kind::Real: {
      const double real = value.toReal();
      // 0.0 and -0.0 compare equal but differ in their bits, and equal values need equal hashes.
      return qHashMulti(seed, 2, real == 0.0 ? 0.0 : real);
    }
    case SqlValue::Kind::Text:
      return qHashMulti(seed, 3, value.toText());
    case SqlValue::Kind::Blob:
      return qHashMulti(seed, 4, *value.blob());
    case SqlValue::Kind::Null:
      break;
  }
  return qHashMulti(seed, 0);
}

}  // namespace nolvex
