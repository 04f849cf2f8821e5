#pragma once
// Running a picked recipe on the tasks that were selected when the recipes button was tapped,
// and the one sentence that says what it did.

#include <QString>
#include <QStringList>

class QWidget;

namespace nolvex {

class Container;
struct Recipe;

// `Applied "R" to 2 tasks`, `… to 1 task`, or "Nothing to change" for none.
QString recipeRunMessage(const QString& recipeName, int changed);

// Runs the recipe on the ids as one step and says how it went in from's window while from is
// still on screen; the number of tasks changed, or -1 when the run failed.
int runRecipeFromToolbar(Container& container, QWidget* from, const Recipe& recipe,
                         const QStringList& ids);

}  // namespace nolvex
