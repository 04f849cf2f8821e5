#pragma once
// Finding a table's columns among the columns of a result, by name.

#include <QString>

#include "core/Result.h"
#include "data/SqlStatement.h"
#include "data/records/ColumnSpec.h"

namespace nolvex {

// For each column of the table, the position of the result column named by its SQL name (after
// "prefix." when a prefix is given); fails when one is missing.
Result<ColumnIndexes> resolveColumns(const TableSpec& table, const SqlStatement& statement,
                                     const QString& prefix = {});

// For each column of the table, the position of the result column of that name, or -1 where the
// result leaves the column out: a narrow read, whose row keeps the field's default there.
ColumnIndexes resolvePresentColumns(const TableSpec& table, const SqlStatement& statement);

}  // namespace nolvex
