#pragma once
// What each cell of a task table row says: the fixed columns' texts and colours, and how a
// custom field's value shows for its kind.

#include <QRgb>
#include <QString>
#include <optional>

#include "data/tables/TaskBlocks.h"
#include "models/task/PropertyKind.h"
#include "models/task/TaskEnums.h"

namespace nolvex {

namespace TableCellTexts {

// The trimmed title, or "Untitled".
QString title(const TaskBlock& task);
// "Unscheduled", or the start's date.
QString scheduled(const TaskBlock& task);
// "—" without a due date, else its date.
QString due(const TaskBlock& task);
// "—" for no priority, else the priority's label.
QString priority(TaskPriority priority);
// Each tag as "#tag", joined by one blank; empty without tags.
QString tags(const TaskBlock& task);

}  // namespace TableCellTexts

// A custom field's cell: its look and its text.
struct FieldCell {
  enum class Look { empty, text, number, date, checkbox, pill, link, relation };
  Look look = Look::empty;
  QString text;
  bool checked = false;

  bool operator==(const FieldCell&) const = default;
};

// A value that does not read as its kind asks for shows as plain text.
FieldCell fieldCell(const QString& value, PropertyKind kind);

}  // namespace nolvex
