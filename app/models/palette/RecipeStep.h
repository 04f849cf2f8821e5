#pragma once
// One step of a saved recipe (add or remove a tag, set a priority, move to the tray, clear
// attachments) and the JSON of a list of steps as recipes store it.

#include <QList>
#include <QString>
#include <optional>

#include "core/EnumNames.h"
#include "core/Json.h"
#include "models/task/TaskEnums.h"

namespace nolvex {

enum class RecipeStepKind { addTag, removeTag, setPriority, unschedule, clearAttachments };

extern const EnumNames<RecipeStepKind, 5> kRecipeStepKindNames;

namespace RecipeStepKindX {
// The kind named exactly, or none.
std::optional<RecipeStepKind> parse(const std::optional<QString>& name);
}  // namespace RecipeStepKindX

struct RecipeStep {
  RecipeStepKind kind = RecipeStepKind::unschedule;
  // The tag of addTag and removeTag, as typed.
  std::optional<QString> tag;
  // The priority of setPriority.
  std::optional<TaskPriority> priority;

  // {"k"} then "t" and "p" when set.
  Json toJson() const;
  // None for anything but an object naming a kind exactly with what that kind needs.
  static std::optional<RecipeStep> fromJson(const Json& value);
  // The one-line label of the step, e.g. "Add #focus".
  QString describe() const;

  bool operator==(const RecipeStep&) const = default;
};

QString encodeSteps(const QList<RecipeStep>& steps);
// Unreadable text gives no steps; elements that are not steps are dropped.
QList<RecipeStep> decodeSteps(const QString& text);

}  // namespace nolvex
