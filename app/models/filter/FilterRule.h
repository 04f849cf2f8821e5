#pragma once
// The stored question of a smart view: conditions on a task's state, priority, lane, start, text,
// scheduling and tags, evaluated afresh each time the view is opened.

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "core/Json.h"
#include "data/tables/TaskBlocks.h"
#include "models/task/TaskEnums.h"

namespace nolvex {

struct FilterRule {
  // Insertion-ordered sets: no repeats, kept in the order chosen.
  QList<BlockState> states;
  QList<TaskPriority> priorities;
  std::optional<QString> track;
  // Whole days before or after now; 0 means today.
  std::optional<qint64> within;
  std::optional<QString> text;
  // Unscheduled tasks may pass too.
  bool tray = false;
  // Cleaned tags, sorted.
  QStringList tags;

  // Whether the task passes every condition, with now as the present moment.
  bool matches(const TaskBlock& row, const QDateTime& now) const;
  // "active or upcoming · within 7 days · #work"; "Everything" without conditions.
  QString describe() const;
  // Only the keys whose field is set, in the order states, priorities, track, within, text,
  // tray, tags.
  Json toJson() const;
  // The compact JSON text of toJson.
  QString encode() const;
  // None for absent or empty text, text that is not JSON, JSON that is not an object, and a known
  // key holding a value of the wrong type (null reads as unset). Never throws.
  static std::optional<FilterRule> decode(const std::optional<QString>& text);

  bool operator==(const FilterRule&) const = default;
};

}  // namespace nolvex
