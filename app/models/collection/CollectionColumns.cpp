/*
 * Joins the declared columns, in their given order, with the remaining row names sorted behind
 * them.
 */
#include <QSet>
#include <algorithm>

#include "models/collection/Collection.h"
#include "models/task/TaskProperty.h"

namespace nolvex {

QStringList collectionColumns(const QStringList& declaredFields, const QStringList& rowFieldNames) {
  QStringList declared;
  for (const QString& name : declaredFields) {
    const QString normal = TaskProperty::normalizeName(name);
    if (!normal.isEmpty()) declared.append(normal);
  }
  const QSet<QString> declaredSet(declared.cbegin(), declared.cend());
  QStringList others;
  for (const QString& name : rowFieldNames) {
    // Row names are compared as given, so they must arrive already normalised to match a declared
    // name.
    if (!declaredSet.contains(name)) others.append(name);
  }
  std::sort(others.begin(), others.end());
  // std::unique removes only adjacent repeats, so it depends on the sort above.
  others.erase(std::unique(others.begin(), others.end()), others.end());
  return declared + others;
}

}  // namespace nolvex
