#pragma once
// The collection settings of a task whose child tasks are the rows of a table: how the table
// opens, the declared fields and the computed columns.

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "core/Json.h"
#include "models/collection/ComputedColumn.h"
#include "models/lens/ViewLens.h"

namespace nolvex {

struct Collection {
  // At most this many computed columns are read back.
  static constexpr int kMaxComputed = 6;

  ViewLens lens;
  // Declared field names in the user's order, trimmed and non-empty.
  QStringList fields;
  QList<ComputedColumn> computed;

  // None for absent or empty text, invalid JSON and a non-object. Unreadable entries of "f" and
  // "c" are skipped one by one; a lens that does not read is the empty lens; "f" or "c" that is
  // not a list counts as an empty one.
  static std::optional<Collection> decode(const std::optional<QString>& text);
  // "l", "f", "c" in that order, each only when it holds something.
  Json toJson() const;
  QString encode() const;

  // An absent argument keeps the current value; the lens is always kept.
  Collection copyWith(std::optional<QStringList> newFields,
                      std::optional<QList<ComputedColumn>> newComputed = std::nullopt) const;

  // Equal lenses, equal fields in order and the same number of computed columns; the columns'
  // names and formulas take no part.
  bool operator==(const Collection& other) const;
};

// Combines the lens and the fields in order; the computed columns do not enter it.
size_t qHash(const Collection& collection, size_t seed = 0);

// The table's columns: the declared names normalised (empty ones dropped, order and repeats
// kept), then the other names the rows carry, without repeats, sorted by character code.
QStringList collectionColumns(const QStringList& declaredFields, const QStringList& rowFieldNames);

}  // namespace nolvex
