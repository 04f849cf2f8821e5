#pragma once
// What a table header needs to declare its row record and partial row from its column list.

#include <QString>
#include <vector>

#include "core/Json.h"
#include "core/Result.h"
#include "data/records/ColumnSpec.h"
#include "data/records/Integrity.h"
#include "data/records/Slot.h"

namespace nolvex {
class SqlStatement;
}  // namespace nolvex

// A table's columns are one X-macro list: X(field, "sql_name", ValueType, Nullness, default),
// where default is the SQL literal of the column default or nullptr. Everything below expands it.

#define NOLVEX_COLUMN_SPEC(field, sql, type, null, def)        \
  ::nolvex::ColumnSpec{sql, #field, ::nolvex::ValueType::type, \
                       ::nolvex::Nullness::null == ::nolvex::Nullness::Nullable, def},
#define NOLVEX_ROW_FIELD(field, sql, type, null, def) \
  ::nolvex::FieldType<::nolvex::ValueType::type, ::nolvex::Nullness::null> field{};
#define NOLVEX_COMPANION_SLOT(field, sql, type, null, def) \
  ::nolvex::Slot<::nolvex::BaseType<::nolvex::ValueType::type>> field;
#define NOLVEX_VISIT_FIELD(field, ...) fn(self.field);
#define NOLVEX_CHANGE_FIELD(field) ::nolvex::ChangeOf<decltype(Self::field)> field;
#define NOLVEX_APPLY_CHANGE(field) ::nolvex::applyChange(copy.field, changes.field);

// Members of a row record; defined by NOLVEX_DEFINE_ROW in the table's source file.
#define NOLVEX_ROW_MEMBERS(Row, COLUMNS)                                                   \
  using Self = Row;                                                                        \
  static const ::nolvex::TableSpec& table();                                               \
  /* Fills `row` in place from the result row; a row is about a kilobyte, so no copy. */  \
  static ::nolvex::Status readInto(const ::nolvex::SqlStatement& statement,                \
                                   const ::nolvex::ColumnIndexes& columns, Row& row);      \
  /* Every non-nullable column and each nullable one that is not null, in column order. */ \
  ::nolvex::ColumnValues toColumns() const;                                                \
  ::nolvex::Json toJson() const;                                                           \
  QString toString() const;                                                                \
  bool operator==(const Row&) const = default;                                             \
  template <class S, class Fn>                                                             \
  static void visitFields(S& self, Fn&& fn) {                                              \
    COLUMNS(NOLVEX_VISIT_FIELD)                                                            \
  }

// Members of a partial row; defined by NOLVEX_DEFINE_COMPANION in the table's source file.
#define NOLVEX_COMPANION_MEMBERS(Companion, COLUMNS)                                         \
  /* The SQLite row number; never written, kept for the text form. */                        \
  ::nolvex::Slot<qint64> rowid;                                                              \
  static const ::nolvex::TableSpec& table();                                                 \
  /* The present slots in column order; a present NULL gives NULL. */                        \
  ::nolvex::ColumnValues toColumns() const;                                                  \
  QString toString() const;                                                                  \
  std::vector<::nolvex::IntegrityFailure> validateIntegrity(bool isInserting = false) const; \
  bool operator==(const Companion& other) const {                                            \
    return toColumns() == other.toColumns();                                                 \
  }                                                                                          \
  template <class S, class Fn>                                                               \
  static void visitFields(S& self, Fn&& fn) {                                                \
    COLUMNS(NOLVEX_VISIT_FIELD)                                                              \
  }

#define NOLVEX_DECLARE_HASH(Type) size_t qHash(const Type& value, size_t seed = 0);
