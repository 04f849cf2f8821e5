/*
 * Repairs and queries the one-level nesting of checklist steps. Normalizing first collects the ids
 * of the top-level steps, then sorts steps into roots and children, and finally writes each root
 * followed by its children.
 */
#include <QHash>
#include <QSet>

#include "models/task/ChecklistItem.h"

namespace nolvex {

QList<ChecklistItem> ChecklistItem::normalize(const QList<ChecklistItem>& items) {
  QSet<QString> topLevel;
  for (const ChecklistItem& item : items) {
    // Judged by the list as given: with B under A and C under B, B stays a child while C becomes a
    // root.
    if (!item.parentId) topLevel.insert(item.id);
  }
  QList<ChecklistItem> roots;
  QHash<QString, QList<ChecklistItem>> children;
  for (const ChecklistItem& item : items) {
    if (!item.parentId) {
      roots.append(item);
    } else if (*item.parentId == item.id || !topLevel.contains(*item.parentId)) {
      roots.append(item.copyWith({.clearParent = true}));
    } else {
      children[*item.parentId].append(item);
    }
  }
  QList<ChecklistItem> ordered;
  for (const ChecklistItem& root : roots) {
    ordered.append(root);
    ordered.append(children.value(root.id));
  }
  return ordered;
}

QList<ChecklistItem> ChecklistItem::childrenOf(const QList<ChecklistItem>& items,
                                               const QString& id) {
  QList<ChecklistItem> children;
  for (const ChecklistItem& item : items) {
    // A step without a parent does not match, even when the id asked for is empty.
    if (item.parentId == id) children.append(item);
  }
  return children;
}

}  // namespace nolvex
