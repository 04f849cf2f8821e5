#pragma once
// Where the keyboard focus was last: the checklist, or the text field, of one page of a task.

#include <QHashFunctions>
#include <QString>
#include <optional>

namespace nolvex {

struct ChecklistTarget {
  QString blockId;
  int page = 1;

  // "ChecklistTarget(<blockId>, page <page>)".
  QString toString() const;
  bool operator==(const ChecklistTarget&) const = default;
};

struct WritingTarget {
  QString blockId;
  int page = 1;
  std::optional<QString> pageBlockId;  // absent for the page's description field

  // "WritingTarget(<blockId>, page <page>)", with ", block <pageBlockId>" when set.
  QString toString() const;
  bool operator==(const WritingTarget&) const = default;
};

size_t qHash(const ChecklistTarget& target, size_t seed = 0);
size_t qHash(const WritingTarget& target, size_t seed = 0);

}  // namespace nolvex
