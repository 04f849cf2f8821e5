#pragma once
// What the collection table asks of computed-column formulas: whether one reads, which fields it
// uses, whether it may be added, and the text of a row's cell.

#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <optional>

#include "models/collection/ComputedColumn.h"

namespace nolvex {

// A row's field values as (name, value text) in the row's order.
using FieldValues = QList<QPair<QString, QString>>;

struct ComputedColumns {
  static bool parses(const QString& formula);
  // The folded names of the fields the formula uses, each once, left to right; empty when the
  // formula does not read.
  static QStringList fieldsUsed(const QString& formula);
  // Reads, uses at least one field, and uses only known fields (compared folded).
  static bool valid(const QString& formula, const QStringList& knownFields);
  // The cell text of the row at the given local time; none when the formula does not read or an
  // input is missing, unreadable, divided by zero or the result is not finite.
  static std::optional<QString> valueFor(const ComputedColumn& column, const FieldValues& values,
                                         const QDateTime& now);
};

}  // namespace nolvex
