/*
 * Answers questions about a table's columns by walking its lists and comparing names by their
 * text, since equal names may sit at different addresses.
 */
#include "data/records/ColumnSpec.h"

#include <algorithm>

namespace nolvex {

int TableSpec::indexOf(std::string_view sqlName) const {
  for (size_t i = 0; i < columns.size(); ++i) {
    if (sqlName == columns[i].sqlName) return static_cast<int>(i);
  }
  return -1;
}

bool TableSpec::isKey(const ColumnSpec& column) const {
  return std::any_of(primaryKey.begin(), primaryKey.end(),
                     [&](const char* key) { return std::string_view(key) == column.sqlName; });
}

// A table that leaves secretColumns empty gets false for every column.
bool TableSpec::isSecret(const ColumnSpec& column) const {
  return std::any_of(secretColumns.begin(), secretColumns.end(),
                     [&](const char* name) { return std::string_view(name) == column.sqlName; });
}

}  // namespace nolvex
