/*
 * Converts recipe steps between their typed form, the JSON they are stored as and the label the
 * user reads. Writing is permissive and puts down whatever a step holds; reading is strict and
 * accepts a step only with the value its kind needs. A list is handled element by element through
 * the single-step functions, so one bad element costs only itself.
 */
#include "models/palette/RecipeStep.h"

namespace nolvex {

// These names are written into stored recipes, so renaming one makes older steps of that kind
// unreadable. They stand in the order of the enumerators.
const EnumNames<RecipeStepKind, 5> kRecipeStepKindNames{
    {"addTag", "removeTag", "setPriority", "unschedule", "clearAttachments"},
    RecipeStepKind::addTag};

namespace {

std::optional<QString> stringAt(const Json& object, const char* key) {
  const auto found = object.find(key);
  if (found == object.end() || !found->is_string()) return std::nullopt;
  return fromUtf8(found->get_ref<const std::string&>());
}

}  // namespace

std::optional<RecipeStepKind> RecipeStepKindX::parse(const std::optional<QString>& name) {
  // The check must come before fromName, which answers an unknown name with the table's fallback;
  // without it a misspelt kind would become addTag.
  if (!name || !kRecipeStepKindNames.has(*name)) return std::nullopt;
  return kRecipeStepKindNames.fromName(*name);
}

Json RecipeStep::toJson() const {
  Json json = Json::object();
  json["k"] = toUtf8(kRecipeStepKindNames.nameOf(kind));
  if (tag) json["t"] = toUtf8(*tag);
  if (priority) json["p"] = toUtf8(TaskPriorityX::name(*priority));
  return json;
}

std::optional<RecipeStep> RecipeStep::fromJson(const Json& value) {
  if (!value.is_object()) return std::nullopt;
  const std::optional<RecipeStepKind> kind = RecipeStepKindX::parse(stringAt(value, "k"));
  if (!kind) return std::nullopt;
  switch (*kind) {
    case RecipeStepKind::unschedule:
    case RecipeStepKind::clearAttachments:
      // A stray "t" or "p" on these kinds is ignored, and is gone once the step is encoded again.
      return RecipeStep{*kind, std::nullopt, std::nullopt};
    case RecipeStepKind::setPriority: {
      const std::optional<QString> name = stringAt(value, "p");
      // An unknown priority rejects the step instead of quietly setting some other priority.
      if (!name || !kTaskPriorityNames.has(*name)) return std::nullopt;
      return RecipeStep{*kind, std::nullopt, TaskPriorityX::fromName(*name)};
    }
    case RecipeStepKind::addTag:
    case RecipeStepKind::removeTag: {
      const std::optional<QString> tag = stringAt(value, "t");
      if (!tag || tag->isEmpty()) return std::nullopt;
      return RecipeStep{*kind, tag, std::nullopt};
    }
  }
  return std::nullopt;
}

QString RecipeStep::describe() const {
  switch (kind) {
    case RecipeStepKind::addTag:
      // A step built in code may lack its tag; the label then ends after the # instead of the
      // access failing.
      return QStringLiteral("Add #") + tag.value_or(QString());
    case RecipeStepKind::removeTag:
      return QStringLiteral("Remove #") + tag.value_or(QString());
    case RecipeStepKind::setPriority:
      return QStringLiteral("Set priority to ") +
             TaskPriorityX::label(priority.value_or(TaskPriority::none));
    case RecipeStepKind::unschedule:
      return QStringLiteral("Move to the tray");
    case RecipeStepKind::clearAttachments:
      return QStringLiteral("Clear attachments");
  }
  return QString();
}

QString encodeSteps(const QList<RecipeStep>& steps) {
  Json list = Json::array();
  for (const RecipeStep& step : steps) list.push_back(step.toJson());
  return dumpJson(list);
}

QList<RecipeStep> decodeSteps(const QString& text) {
  if (text.isEmpty()) return {};
  const Json parsed = parseJson(text);
  if (!parsed.is_array()) return {};
  QList<RecipeStep> steps;
  for (const Json& element : parsed) {
    if (auto step = RecipeStep::fromJson(element)) steps.append(*step);
  }
  return steps;
}

}  // namespace nolvex
