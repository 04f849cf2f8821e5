/*
 * Applies a recipe to a list of task ids through the repository and words the result for a snack
 * bar. A failure is printed as a diagnostic and shows no message.
 */
#include "widgets/toolbar/RecipeRun.h"

#include <QPointer>
#include <QWidget>

#include "core/Diagnostics.h"
#include "core/cells/Container.h"
#include "data/SavedListQueries.h"
#include "data/tables/Recipes.h"
#include "state/repository/TaskCells.h"
#include "state/repository/TaskRecipeStore.h"
#include "state/repository/TaskRepository.h"
#include "widgets/common/SnackBarHost.h"

namespace nolvex {

QString recipeRunMessage(const QString& recipeName, int changed) {
  if (changed <= 0) return QStringLiteral("Nothing to change");
  return QStringLiteral("Applied \"") + recipeName + QStringLiteral("\" to ") +
         QString::number(changed) +
         (changed == 1 ? QStringLiteral(" task") : QStringLiteral(" tasks"));
}

int runRecipeFromToolbar(Container& container, QWidget* from, const Recipe& recipe,
                         const QStringList& ids) {
  // Taken before the run, so it turns null if the widget is destroyed meanwhile; a null from
  // simply means no message.
  const QPointer<QWidget> guard(from);
  const Result<int> changed =
      container.read(taskRepositoryProvider)->recipes().runRecipe(recipe.id, ids);
  // The -1 keeps a failed run apart from 0, a run that changed nothing.
  if (!changed) {
    printDiagnostic(QStringLiteral("could not run the recipe"), changed.error());
    return -1;
  }
  // The change stands either way; only a toolbar still on screen says so.
  if (guard && guard->isVisible())
    showSnackBar(container, guard, recipeRunMessage(recipe.name, *changed));
  return *changed;
}

}  // namespace nolvex
