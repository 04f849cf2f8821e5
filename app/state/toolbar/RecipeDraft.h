#pragma once
// What the recipe builder holds while a recipe is being put together, the steps it makes, whether
// it may be saved, and the save itself.

#include <QList>
#include <QString>

#include "models/palette/RecipeStep.h"
#include "models/task/TaskEnums.h"
#include "state/repository/TaskRecipeStore.h"

namespace nolvex {

class TaskRecipeStore;

struct RecipeDraft {
  QString name;
  // A field whose switch is off keeps its text for when the switch comes back on.
  QString addTag;
  QString removeTag;
  bool addTagOn = false;
  bool removeTagOn = false;
  bool setPriorityOn = false;
  bool unscheduleOn = false;
  bool clearAttachmentsOn = false;
  TaskPriority priority = TaskPriority::none;
};

// The steps in their fixed order: add tag, remove tag, set priority, move to the tray, clear
// attachments; a tag step only with a switch on and a field that is not blank, trimmed.
QList<RecipeStep> recipeDraftSteps(const RecipeDraft& draft);
// A name that is not blank and at least one step.
bool canSaveRecipeDraft(const RecipeDraft& draft);
// Stores the draft as a new recipe when it may be saved; false when it may not or the write
// failed.
bool saveRecipeDraft(TaskRecipeStore& store, const RecipeDraft& draft);

}  // namespace nolvex
