/*
 * Turns a task's fields into cell texts, and a property's value into a text with a look. Property
 * values arrive as strings, so fieldCell tries to read one as its kind and falls back to the plain
 * trimmed text when that fails, which keeps an unreadable entry visible.
 */
#include "widgets/table/TableCellTexts.h"

#include "models/links/BlockLink.h"
#include "models/task/TaskBlockX.h"
#include "models/task/TaskProperty.h"
#include "utils/IsoDateTime.h"
#include "utils/format/DateTimeFormat.h"

namespace nolvex {

namespace {

const QString kDash = QStringLiteral("—");

}  // namespace

namespace TableCellTexts {

QString title(const TaskBlock& task) {
  const QString trimmed = task.title.trimmed();
  return trimmed.isEmpty() ? QStringLiteral("Untitled") : trimmed;
}

QString scheduled(const TaskBlock& task) {
  return task.unscheduled ? QStringLiteral("Unscheduled") : formatDate(task.start);
}

QString due(const TaskBlock& task) {
  return task.dueAt ? formatDate(*task.dueAt) : kDash;
}

QString priority(TaskPriority priority) {
  return priority == TaskPriority::none ? kDash : TaskPriorityX::label(priority);
}

// Tags home and work give #home #work; a task without tags gives an empty string, not the dash.
QString tags(const TaskBlock& task) {
  QStringList marked;
  for (const QString& tag : TaskBlockX::tags(task)) marked.append(QLatin1Char('#') + tag);
  return marked.join(QLatin1Char(' '));
}

}  // namespace TableCellTexts

FieldCell fieldCell(const QString& value, PropertyKind kind) {
  const QString trimmed = value.trimmed();
  // A blank value gives a default-built cell whatever the kind, so the branches below can rely on
  // some text.
  if (trimmed.isEmpty()) return {};
  const FieldCell asText{FieldCell::Look::text, trimmed, false};
  switch (kind) {
    case PropertyKind::number:
      // Parsing only decides the look; the cell keeps the number as it was entered.
      return TaskProperty{{}, trimmed}.asNumber() ? FieldCell{FieldCell::Look::number, trimmed}
                                                  : asText;
    case PropertyKind::date: {
      const auto date = readIsoDateTime(trimmed);
      return date ? FieldCell{FieldCell::Look::date, formatDate(*date)} : asText;
    }
    case PropertyKind::checkbox: {
      const auto check = asCheck(trimmed);
      // The state travels in the third field, so the text stays empty.
      return check ? FieldCell{FieldCell::Look::checkbox, {}, *check} : asText;
    }
    case PropertyKind::select:
      return FieldCell{FieldCell::Look::pill, trimmed};
    case PropertyKind::url:
      return FieldCell{FieldCell::Look::link, trimmed};
    case PropertyKind::relation: {
      const auto link = Relations::linkIn(trimmed);
      if (!link) return asText;
      // The link was readable, so an empty title keeps the relation look and gets a substitute
      // name.
      return FieldCell{FieldCell::Look::relation,
                       link->title.isEmpty() ? QStringLiteral("untitled") : link->title};
    }
    case PropertyKind::text:
      break;
  }
  return asText;
}

}  // namespace nolvex
