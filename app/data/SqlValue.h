#pragma once
// One SQLite value as bound to a statement or read from a result: NULL, integer, real, text, blob.

#include <QByteArray>
#include <QString>
#include <variant>
#include <vector>

namespace nolvex {

class SqlValue {
 public:
  enum class Kind { Null, Integer, Real, Text, Blob };

  SqlValue() = default;
  SqlValue(std::nullptr_t) {}
  SqlValue(qint64 v) : value_(v) {}
  SqlValue(int v) : value_(static_cast<qint64>(v)) {}
  SqlValue(bool v) : value_(static_cast<qint64>(v ? 1 : 0)) {}
  SqlValue(double v) : value_(v) {}
  SqlValue(QString v) : value_(std::move(v)) {}
  SqlValue(const char* v) : value_(QString::fromUtf8(v)) {}
  SqlValue(QByteArray v) : value_(std::move(v)) {}

  Kind kind() const { return static_cast<Kind>(value_.index()); }
  bool isNull() const { return kind() == Kind::Null; }
  // The value as the given kind; a value of another kind converts the way SQLite would.
  qint64 toInteger() const;
  double toReal() const;
  QString toText() const;
  const QByteArray* blob() const { return std::get_if<QByteArray>(&value_); }

  bool operator==(const SqlValue&) const = default;

 private:
  std::variant<std::monostate, qint64, double, QString, QByteArray> value_;
};

// The values bound to a statement's parameters, in the order of its "?" marks.
using SqlBinds = std::vector<SqlValue>;

size_t qHash(const SqlValue& value, size_t seed = 0);

}  // namespace nolvex
