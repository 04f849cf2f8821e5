#pragma once
// The numeric and date rollups (total, average, lowest, highest) over a column's filled cells.

#include <QString>
#include <QStringList>
#include <optional>

#include "models/collection/Rollup.h"

namespace nolvex {

// The earliest date for min, the latest for any other rollup; unreadable cells are skipped.
std::optional<QString> dateRollup(Rollup rollup, const QStringList& filledCells);
// Sum, average, min or max of the cells that read as numbers.
std::optional<QString> numberRollup(Rollup rollup, const QStringList& filledCells);

}  // namespace nolvex
