#pragma once
// One named field of a task, and the rules that keep a task's fields in normal form: trimmed,
// lower-case names of at most 40 characters, one value per name, sorted by name.

#include <QList>
#include <QString>
#include <optional>

#include "core/Json.h"

namespace nolvex {

struct TaskProperty {
  static constexpr int kMaxNameLength = 40;

  QString name;
  QString value;

  // {"name","value"}.
  Json toJson() const;
  // Absent when the name is empty once normalised.
  static std::optional<TaskProperty> fromJson(const Json& json);

  // Trimmed, lower-cased, runs of white space made one blank, cut to 40 characters.
  static QString normalizeName(const QString& name);
  static QList<TaskProperty> clean(const QList<TaskProperty>& fields);
  // Empty or malformed text, or a top level other than a list, gives no fields.
  static QList<TaskProperty> decode(const QString& text);
  static QString encode(const QList<TaskProperty>& fields);

  // The number the trimmed value spells (integer, "0x" hexadecimal, or real), if any.
  std::optional<double> asNumber() const;

  bool operator==(const TaskProperty&) const = default;
};

}  // namespace nolvex
