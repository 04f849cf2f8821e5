#pragma once
// Identity of one cell instance in a container: its declaration plus, for family members, the key.

#include <QDate>
#include <QString>
#include <concepts>
#include <string>
#include <tuple>

namespace nolvex {

struct CellId {
  const void* declaration = nullptr;
  QString key;

  friend bool operator<(const CellId& a, const CellId& b) {
    return std::tie(a.declaration, a.key) < std::tie(b.declaration, b.key);
  }
  friend bool operator==(const CellId&, const CellId&) = default;
};

// Text form of a family key; add an overload (or a toCellKey() member) for new key types.
inline QString cellKeyText(const QString& key) {
  return key;
}
inline QString cellKeyText(const std::string& key) {
  return QString::fromStdString(key);
}
inline QString cellKeyText(const QDate& key) {
  return key.toString(Qt::ISODate);
}
template <std::integral I>
QString cellKeyText(I key) {
  return QString::number(key);
}
template <class K>
requires requires(const K& k) {
  { k.toCellKey() } -> std::convertible_to<QString>;
}
QString cellKeyText(const K& key) {
  return key.toCellKey();
}

}  // namespace nolvex
