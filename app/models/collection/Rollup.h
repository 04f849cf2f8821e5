#pragma once
// One-line summaries of a collection column (count, total, average, extremes, done count,
// distinct count) and which of them suit each field kind.

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "models/task/PropertyKind.h"

namespace nolvex {

enum class Rollup { count, filled, empty, sum, average, min, max, done, distinct };

struct Rollups {
  // The caption shown (in capitals) before the rollup's value: "Rows", "Total", …
  static QString label(Rollup rollup);
  // The rollups offered for a kind, its default first.
  static QList<Rollup> forKind(PropertyKind kind);
  static Rollup defaultFor(PropertyKind kind) { return forKind(kind).first(); }
  static bool suits(Rollup rollup, PropertyKind kind) { return forKind(kind).contains(rollup); }
  // The display text over the column's cells (one per row, empty for a row without the field);
  // none without cells, for a rollup that does not suit the kind, or without usable cells.
  static std::optional<QString> compute(Rollup rollup, const QStringList& cells, PropertyKind kind);
  // Rounded to two decimals, thousands grouped, at most one trailing zero dropped: "1,234.5".
  static QString tidyNumber(double value);
};

}  // namespace nolvex
