/*
 * Gathers the values of each field across all tasks, infers one kind per field from them, and
 * lists the choices of the select fields. Names are normalised both while gathering and in the
 * lookups, so callers may pass a name in its typed form.
 */
#include "models/task/PropertySchema.h"

#include <QHash>
#include <algorithm>

namespace nolvex {

PropertySchema PropertySchema::from(const QList<QList<TaskProperty>>& fieldLists) {
  std::vector<std::pair<QString, QStringList>> values;
  for (const QList<TaskProperty>& fields : fieldLists) {
    for (const TaskProperty& field : fields) {
      const QString name = TaskProperty::normalizeName(field.name);
      if (name.isEmpty()) continue;
      // A linear search in a vector keeps the names in the order they are first met, which a hash
      // would lose.
      auto entry = std::find_if(values.begin(), values.end(),
                                [&](const auto& known) { return known.first == name; });
      // The iterator returned by insert is taken over because growing the vector may invalidate
      // the old one.
      if (entry == values.end()) entry = values.insert(values.end(), {name, {}});
      entry->second.append(field.value);
    }
  }
  PropertySchema schema;
  for (const auto& [name, texts] : values) {
    const PropertyKind kind = inferPropertyKind(texts);
    schema.kinds.emplace_back(name, kind);
    if (kind != PropertyKind::select) continue;
    QHash<QString, int> counts;
    for (const QString& text : texts) {
      // Values that differ only in outer blanks count as one choice, and blank values give none.
      if (!text.trimmed().isEmpty()) ++counts[text.trimmed()];
    }
    QStringList choices = counts.keys();
    // Hash keys come in no fixed order, so ties are settled by text to give the same list each
    // time. With counts b 2, a 1, c 2 the order is b, c, a.
    std::sort(choices.begin(), choices.end(), [&](const QString& a, const QString& b) {
      return counts[a] != counts[b] ? counts[a] > counts[b] : a < b;
    });
    schema.options.insert(name, choices);
  }
  return schema;
}

QStringList PropertySchema::groupableNames() const {
  QStringList names;
  for (const auto& [name, kind] : kinds) {
    if (kind == PropertyKind::select || kind == PropertyKind::checkbox) names.append(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

PropertyKind PropertySchema::kindOf(const QString& name) const {
  const QString key = TaskProperty::normalizeName(name);
  const auto found = std::find_if(kinds.begin(), kinds.end(),
                                  [&](const auto& entry) { return entry.first == key; });
  return found == kinds.end() ? PropertyKind::text : found->second;
}

QStringList PropertySchema::optionsFor(const QString& name) const {
  // A name without choices, unknown or of another kind, gives an empty list.
  return options.value(TaskProperty::normalizeName(name));
}

}  // namespace nolvex
