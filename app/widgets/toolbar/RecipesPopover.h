#pragma once
// Stored recipes on the toolbar: the wand button shown while tasks are selected, the popover that
// lists the recipes (a pick runs one on the selection, the cross deletes one) and leads to the
// builder of a new one.

#include <QAbstractButton>
#include <QList>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

#include "core/cells/Subscription.h"
#include "data/tables/Recipes.h"
#include "widgets/toolbar/RecipeBuilderPopover.h"

class QLabel;
class QVBoxLayout;

namespace nolvex {

class Container;
class ToolIcon;

// The second line of a recipe row: its decoded steps' labels joined with " · ".
QString recipeStepsLine(const Recipe& recipe);

// A recipe's name over its steps, cut with an ellipsis, and a small cross at the right end.
class RecipeRow final : public QAbstractButton {
  Q_OBJECT

 public:
  RecipeRow(Container& container, Recipe recipe, std::function<void()> onTap,
            std::function<void()> onDelete, QWidget* parent = nullptr);

  const Recipe& recipe() const { return recipe_; }
  QAbstractButton* deleteButton() const { return cross_; }
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  Container& container_;
  Recipe recipe_;
  QString stepsLine_;
  QAbstractButton* cross_;
};

class RecipesPopover final : public QWidget {
  Q_OBJECT

 public:
  // pick gets the chosen recipe, then the popover closes; so does newRecipe.
  RecipesPopover(Container& container, std::function<void(const Recipe&)> pick,
                 std::function<void()> newRecipe, QWidget* parent = nullptr);

  // The rows in the cell's order; none while the list is empty.
  const QList<RecipeRow*>& rows() const { return rows_; }
  // Shown while there is no recipe.
  QLabel* emptyText() const { return empty_; }
  QAbstractButton* newRecipeButton() const { return new_; }
  QWidget* listArea() const { return scroll_; }

 private:
  void showRecipes();

  Container& container_;
  std::function<void(const Recipe&)> pick_;
  std::function<void()> newRecipe_;
  QLabel* empty_;
  QWidget* scroll_;
  QVBoxLayout* list_;
  QList<RecipeRow*> rows_;
  QAbstractButton* new_;
  Subscription recipesWatch_;
};

class RecipesButton final : public QWidget {
  Q_OBJECT

 public:
  explicit RecipesButton(Container& container, QWidget* parent = nullptr);

  ToolIcon* button() const { return button_; }
  RecipesPopover* popover() const { return popover_; }
  RecipeBuilderPopover* builder() const { return builder_; }

 private:
  void open();

  Container& container_;
  ToolIcon* button_;
  QPointer<RecipesPopover> popover_;
  QPointer<RecipeBuilderPopover> builder_;
};

}  // namespace nolvex
