#pragma once
// The description of a table: its columns (SQL name, field name, value type, nullability,
// default), its key, and the C++ field types that follow from them.

#include <QDateTime>
#include <QString>
#include <optional>
#include <span>
#include <string_view>
#include <type_traits>
#include <vector>

#include "data/SqlValue.h"
#include "data/records/Slot.h"

namespace nolvex {

enum class ValueType { Text, Integer, Real, Boolean, DateTime };
enum class Nullness { NotNull, Nullable };

struct ColumnSpec {
  const char* sqlName;    // "color_value"
  const char* fieldName;  // "colorValue"
  ValueType type;
  bool nullable;
  const char* defaultSql;  // the SQL literal of the default, or nullptr for none

  // Not nullable and without a default: an insert must give it.
  constexpr bool requiredOnInsert() const { return !nullable && defaultSql == nullptr; }
};

struct TableSpec {
  const char* name;           // "task_blocks"
  const char* rowName;        // "TaskBlock"
  const char* companionName;  // "TaskBlocksCompanion"
  std::span<const ColumnSpec> columns;
  std::span<const char* const> primaryKey;
  // Columns whose values never appear in a text form (tokens, account data).
  std::span<const char* const> secretColumns = {};

  // The position of the column with this SQL name, or -1.
  int indexOf(std::string_view sqlName) const;
  bool isKey(const ColumnSpec& column) const;
  bool isSecret(const ColumnSpec& column) const;
};

// One present column of a write and its value, in column order.
struct ColumnValue {
  const ColumnSpec* column;
  SqlValue value;
  bool operator==(const ColumnValue& other) const {
    return column == other.column && value == other.value;
  }
};
using ColumnValues = std::vector<ColumnValue>;

// For each column of a table, its position in a result row.
using ColumnIndexes = std::vector<int>;

template <ValueType>
struct BaseTypeOf;
template <>
struct BaseTypeOf<ValueType::Text> {
  using type = QString;
};
template <>
struct BaseTypeOf<ValueType::Integer> {
  using type = qint64;
};
template <>
struct BaseTypeOf<ValueType::Real> {
  using type = double;
};
template <>
struct BaseTypeOf<ValueType::Boolean> {
  using type = bool;
};
template <>
struct BaseTypeOf<ValueType::DateTime> {
  using type = QDateTime;
};
template <ValueType V>
using BaseType = typename BaseTypeOf<V>::type;
template <ValueType V, Nullness N>
using FieldType = std::conditional_t<N == Nullness::Nullable, std::optional<BaseType<V>>, BaseType<V>>;

}  // namespace nolvex
