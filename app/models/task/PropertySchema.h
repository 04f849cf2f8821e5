#pragma once
// The kinds of all fields in use across a set of tasks, and the choices of the select fields, as
// the collection table, board and form views read them.

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

#include "models/task/PropertyKind.h"
#include "models/task/TaskProperty.h"

namespace nolvex {

struct PropertySchema {
  // Field name to kind, in the order the names are first met.
  std::vector<std::pair<QString, PropertyKind>> kinds;
  // Field name to its choices, for select fields only: most frequent first, ties by text.
  QMap<QString, QStringList> options;

  // From one field list per task; values are grouped under their normalised names.
  static PropertySchema from(const QList<QList<TaskProperty>>& fieldLists);

  // The select and checkbox fields, by name.
  QStringList groupableNames() const;
  // Text for a field the schema does not know.
  PropertyKind kindOf(const QString& name) const;
  QStringList optionsFor(const QString& name) const;
};

}  // namespace nolvex
