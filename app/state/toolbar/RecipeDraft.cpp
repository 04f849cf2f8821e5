/*
 * Turns the builder's switches and fields into recipe steps and saves them. The check and the save
 * both use the same step list, so a draft passes only when it has something to store.
 */
#include "state/toolbar/RecipeDraft.h"

#include "core/Diagnostics.h"
#include "models/palette/RecipeStep.h"
#include "state/repository/TaskRecipeStore.h"

namespace nolvex {

QList<RecipeStep> recipeDraftSteps(const RecipeDraft& draft) {
  QList<RecipeStep> steps;
  const QString added = draft.addTag.trimmed();
  // Trimming comes first: a field of spaces adds no step, and " work " is kept as "work".
  if (draft.addTagOn && !added.isEmpty()) {
    steps << RecipeStep{.kind = RecipeStepKind::addTag, .tag = added};
  }
  const QString removed = draft.removeTag.trimmed();
  if (draft.removeTagOn && !removed.isEmpty()) {
    steps << RecipeStep{.kind = RecipeStepKind::removeTag, .tag = removed};
  }
  if (draft.setPriorityOn) {
    steps << RecipeStep{.kind = RecipeStepKind::setPriority, .priority = draft.priority};
  }
  if (draft.unscheduleOn) steps << RecipeStep{.kind = RecipeStepKind::unschedule};
  if (draft.clearAttachmentsOn) steps << RecipeStep{.kind = RecipeStepKind::clearAttachments};
  return steps;
}

bool canSaveRecipeDraft(const RecipeDraft& draft) {
  // A switch alone is not enough: a tag switch over a blank field gives an empty list.
  return !draft.name.trimmed().isEmpty() && !recipeDraftSteps(draft).isEmpty();
}

bool saveRecipeDraft(TaskRecipeStore& store, const RecipeDraft& draft) {
  if (!canSaveRecipeDraft(draft)) return false;
  const Status saved = store.saveRecipe(draft.name, recipeDraftSteps(draft));
  // The caller gets only a bool, so the reason is printed here.
  if (!saved) printDiagnostic(QStringLiteral("could not save the recipe"), saved.error());
  return saved.ok();
}

}  // namespace nolvex
