/*
 * Lists the saved recipes in a popover and carries out what the user picks there. The popover only
 * reports: its callbacks fill a shared outcome before it closes, and the toolbar button then runs
 * the picked recipe or opens the builder. Deleting is the exception, as it goes straight to the
 * repository and leaves the popover open. The rows are rebuilt whenever the recipes provider
 * notifies, so the list follows the stored data instead of being edited in place.
 */
#include "widgets/toolbar/RecipesPopover.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>
#include <memory>

#include "core/Diagnostics.h"
#include "core/cells/Container.h"
#include "data/SavedListQueries.h"
#include "models/palette/RecipeStep.h"
#include "state/repository/NoteCells.h"
#include "state/repository/TaskRecipeStore.h"
#include "state/repository/TaskRepository.h"
#include "state/shell/Selection.h"
#include "theme/ThemeColors.h"
#include "widgets/common/dialog/DialogParts.h"
#include "widgets/common/icons/IconGlyph.h"
#include "widgets/common/toolbar/AbovePopover.h"
#include "widgets/common/toolbar/ToolIcon.h"
#include "widgets/toolbar/PopoverAction.h"
#include "widgets/toolbar/PopoverText.h"
#include "widgets/toolbar/RecipeBuilderPopover.h"
#include "widgets/toolbar/RecipeRun.h"
#include "widgets/toolbar/ToolbarStyle.h"

namespace nolvex {
namespace {

constexpr int kRecipeNamePx = 13;
constexpr int kRecipeStepsPx = 11;
constexpr int kRecipeLineGap = 2;
constexpr int kNewRecipeIconPx = 18;

// Measuring and painting both get their fonts here, so a row's size hint matches the text drawn in
// it.
QFont recipeRowFont(const QFont& base, int px, QFont::Weight weight) {
  QFont font = base;
  font.setPixelSize(px);
  font.setWeight(weight);
  return font;
}

// "New recipe" with its plus in the accent colour, the whole line tappable.
class NewRecipeAction final : public QAbstractButton {
 public:
  // Paints itself from the current theme on each paint, so no colour is stored. It adds no signals
  // of its own; the popover connects to the inherited clicked.
  NewRecipeAction(Container& container, QWidget* parent)
      : QAbstractButton(parent), container_(container) {
    setObjectName(QStringLiteral("NewRecipeAction"));
    setText(QStringLiteral("New recipe"));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setFont(recipeRowFont(font(), kRecipeNamePx, QFont::DemiBold));
  }
  QSize sizeHint() const override { return {200, ToolbarStyle::kActionHeight}; }

 protected:
  void paintEvent(QPaintEvent*) override {
    const TarpinColors& colors = container_.read(themeColorsProvider).state();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (underMouse()) {
      QColor hover = QColor::fromRgba(colors.text);
      hover.setAlphaF(ToolbarStyle::kActionHoverAlpha);
      painter.setPen(Qt::NoPen);
      painter.setBrush(hover);
      painter.drawRoundedRect(rect(), ToolbarStyle::kActionRadius, ToolbarStyle::kActionRadius);
    }
    // The icon is centred vertically: at a height of 36 its top is (36 - 18) / 2 = 9.
    // QRect::right() is the last pixel inside, 4 + 18 - 1 = 21, so the text starts at 21 + 8 = 29.
    const QRect iconBox(4, (height() - kNewRecipeIconPx) / 2, kNewRecipeIconPx, kNewRecipeIconPx);
    drawIconGlyph(painter, QStringLiteral("add"), iconBox.topLeft(), kNewRecipeIconPx,
                  QColor::fromRgba(colors.accent));
    painter.setPen(QColor::fromRgba(colors.accent));
    painter.setFont(font());
    painter.drawText(rect().adjusted(iconBox.right() + 8, 0, 0, 0),
                     Qt::AlignVCenter | Qt::AlignLeft, text());
  }

 private:
  Container& container_;
};

}  // namespace

// Decodes the stored steps and joins their descriptions with a middle dot; a recipe that decodes
// to no steps gives an empty line.
QString recipeStepsLine(const Recipe& recipe) {
  QStringList labels;
  for (const RecipeStep& step : decodeSteps(recipe.stepsJson)) labels << step.describe();
  return labels.join(QStringLiteral(" · "));
}

// The steps line is built from recipe_, not from the parameter, which has been moved from by then.
// This needs recipe_ to be declared before stepsLine_, because members are initialised in
// declaration order. The line is decoded once here, so painting does not parse the steps again.
RecipeRow::RecipeRow(Container& container, Recipe recipe, std::function<void()> onTap,
                     std::function<void()> onDelete, QWidget* parent)
    : QAbstractButton(parent),
      container_(container),
      recipe_(std::move(recipe)),
      stepsLine_(recipeStepsLine(recipe_)) {
  setObjectName(QStringLiteral("RecipeRow"));
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::TabFocus);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  setText(recipe_.name);
  const TarpinColors& colors = container.read(themeColorsProvider).state();
  // The cross is a child button and takes its own clicks, so deleting a recipe does not also count
  // as a tap on the row.
  cross_ = new GlyphButton(QStringLiteral("close"), ToolbarStyle::kRecipeRowCrossPx,
                           colors.textMuted, QStringLiteral("Delete recipe"), this);
  cross_->setObjectName(QStringLiteral("RecipeRowDelete"));
  connect(cross_, &QAbstractButton::clicked, this, [onDelete = std::move(onDelete)] {
    if (onDelete) onDelete();
  });
  connect(this, &QAbstractButton::clicked, this, [onTap = std::move(onTap)] {
    if (onTap) onTap();
  });
  // A theme change only needs a repaint, since paintEvent reads the colours afresh.
  container_.listen(themeColorsProvider, this, [this](const auto&) { update(); });
}

// The height is two text lines, the gap and the padding above and below: lines of 16 and 14 with a
// padding of 6 give 16 + 2 + 14 + 12 = 44. showRecipes adds these heights up to size the list, so
// paintEvent has to lay out its lines the same way.
QSize RecipeRow::sizeHint() const {
  const QFontMetrics name(recipeRowFont(font(), kRecipeNamePx, QFont::DemiBold));
  const QFontMetrics steps(recipeRowFont(font(), kRecipeStepsPx, QFont::Normal));
  return {200, name.height() + kRecipeLineGap + steps.height() + 2 * ToolbarStyle::kRecipeRowPadY};
}

// The cross sits in no layout, so it is placed by hand on every resize: 4 pixels from the right
// edge and centred vertically.
void RecipeRow::resizeEvent(QResizeEvent*) {
  const QSize cross = cross_->sizeHint();
  cross_->setGeometry(width() - cross.width() - 4, (height() - cross.height()) / 2, cross.width(),
                      cross.height());
}

void RecipeRow::paintEvent(QPaintEvent*) {
  const TarpinColors& colors = container_.read(themeColorsProvider).state();
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  if (underMouse()) {
    QColor hover = QColor::fromRgba(colors.text);
    hover.setAlphaF(ToolbarStyle::kActionHoverAlpha);
    painter.setPen(Qt::NoPen);
    painter.setBrush(hover);
    painter.drawRoundedRect(rect(), ToolbarStyle::kActionRadius, ToolbarStyle::kActionRadius);
  }
  // The text stops short of the cross. In a row 300 wide with a cross of 20, the cross starts at
  // 300 - 20 - 4 = 276 and the text ends at 300 - 20 - 12 = 268, which leaves 8 pixels between
  // them. Longer text is cut with an ellipsis at that edge.
  const int left = 8;
  const int right = width() - cross_->width() - 12;
  const QFont nameFont = recipeRowFont(font(), kRecipeNamePx, QFont::DemiBold);
  const QFont stepsFont = recipeRowFont(font(), kRecipeStepsPx, QFont::Normal);
  const QFontMetrics nameMetrics(nameFont);
  const QFontMetrics stepsMetrics(stepsFont);
  int top = ToolbarStyle::kRecipeRowPadY;
  painter.setFont(nameFont);
  painter.setPen(QColor::fromRgba(colors.text));
  painter.drawText(QRect(left, top, right - left, nameMetrics.height()),
                   Qt::AlignLeft | Qt::AlignVCenter,
                   nameMetrics.elidedText(recipe_.name, Qt::ElideRight, right - left));
  top += nameMetrics.height() + kRecipeLineGap;
  painter.setFont(stepsFont);
  painter.setPen(QColor::fromRgba(colors.textMuted));
  painter.drawText(QRect(left, top, right - left, stepsMetrics.height()),
                   Qt::AlignLeft | Qt::AlignVCenter,
                   stepsMetrics.elidedText(stepsLine_, Qt::ElideRight, right - left));
}

// Builds the fixed parts once: caption, empty text, scrolling list, divider and the new recipe
// action. Only the rows inside the list change later, through showRecipes.
RecipesPopover::RecipesPopover(Container& container, std::function<void(const Recipe&)> pick,
                               std::function<void()> newRecipe, QWidget* parent)
    : QWidget(parent),
      container_(container),
      pick_(std::move(pick)),
      newRecipe_(std::move(newRecipe)) {
  setObjectName(QStringLiteral("RecipesPopover"));
  setFixedWidth(ToolbarStyle::kRecipesPopoverWidth);
  const TarpinColors& colors = container.read(themeColorsProvider).state();
  auto* column = new QVBoxLayout(this);
  const int pad = ToolbarStyle::kRecipesPopoverPad;
  column->setContentsMargins(pad, pad, pad, pad);
  column->setSpacing(ToolbarStyle::kWeekdayChipGap);
  column->addWidget(popoverCaption(container, QStringLiteral("RECIPES"), this));
  empty_ =
      popoverBody(QStringLiteral("No recipes yet — build one from a sequence of edits you find "
                                 "yourself repeating on more than one task."),
                  colors.textSecondary, ToolbarStyle::kPopoverBodyPx, this);
  empty_->setObjectName(QStringLiteral("RecipesEmpty"));
  column->addWidget(empty_);

  auto* listHolder = new QWidget;
  list_ = new QVBoxLayout(listHolder);
  list_->setContentsMargins(0, 0, 0, 0);
  list_->setSpacing(2);
  auto* scroll = new QScrollArea(this);
  scroll->setObjectName(QStringLiteral("RecipesList"));
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // The scroll area takes ownership of the holder and switches its background fill on, so the fill
  // is cleared after this call, not before.
  scroll->setWidget(listHolder);
  scroll->viewport()->setAutoFillBackground(false);
  listHolder->setAutoFillBackground(false);
  scroll_ = scroll;
  column->addWidget(scroll_);

  auto* divider = new QFrame(this);
  divider->setFixedHeight(1);
  divider->setAutoFillBackground(true);
  QPalette dividerPalette = divider->palette();
  dividerPalette.setColor(QPalette::Window, QColor::fromRgba(colors.border));
  divider->setPalette(dividerPalette);
  column->addWidget(divider);
  new_ = new NewRecipeAction(container, this);
  // The wish is reported before closing, because the button's closing callback decides by what has
  // been recorded. The rows keep the same order for a pick.
  connect(new_, &QAbstractButton::clicked, this, [this] {
    if (newRecipe_) newRecipe_();
    close();
  });
  column->addWidget(new_);
  column->addStretch(1);

  // The list is also filled directly here, so the first content does not depend on the provider
  // sending a change.
  recipesWatch_ = container.subscribe(recipesProvider, [this](const auto&) { showRecipes(); });
  showRecipes();
}

// Replaces all rows with the provider's current recipes, then fits the list's height. When the
// provider holds no value the list counts as empty, and the explanatory text takes its place.
void RecipesPopover::showRecipes() {
  const auto& recipes = container_.read(recipesProvider);
  const Recipes list = recipes.hasValue() ? recipes.value() : Recipes();
  for (RecipeRow* row : std::as_const(rows_)) {
    // Deletion is deferred because a refill may arrive while a row is still handling its own
    // delete click. Hiding the row at once keeps it off screen until the event loop removes it.
    row->hide();
    row->deleteLater();
  }
  rows_.clear();
  for (const Recipe& recipe : list) {
    Container& c = container_;
    // The delete handler keeps its own copy of the id, since the list it came from ends with this
    // method.
    const QString id = recipe.id;
    auto* row = new RecipeRow(
        container_, recipe,
        [this, recipe] {
          if (pick_) pick_(recipe);
          close();
        },
        [&c, id] {
          // Not awaited and not undoable; the list follows the cell and the popover stays.
          const Status removed = c.read(taskRepositoryProvider)->recipes().deleteRecipe(id);
          if (!removed)
            printDiagnostic(QStringLiteral("could not delete the recipe"), removed.error());
        });
    list_->addWidget(row);
    rows_ << row;
  }
  // Exactly one of the two is shown: the explanation without rows, the list with them.
  empty_->setVisible(rows_.isEmpty());
  scroll_->setVisible(!rows_.isEmpty());
  // The 2 added per row matches the list's spacing. Three rows of 44 need 3 * 46 = 138 pixels;
  // with a maximum of 200, five rows would need 230 and be held to 200, so they scroll.
  int listHeight = 0;
  for (RecipeRow* row : std::as_const(rows_)) listHeight += row->sizeHint().height() + 2;
  // The list scrolls once it is taller than its room.
  scroll_->setFixedHeight(std::min(listHeight, ToolbarStyle::kRecipesListMaxHeight));
}

// The tap handler captures this while the button is still being built, which works because open
// runs only on a later tap.
RecipesButton::RecipesButton(Container& container, QWidget* parent)
    : QWidget(parent),
      container_(container),
      button_(new ToolIcon(container,
                           {.icon = QStringLiteral("auto_fix_high"),
                            .tooltip = QStringLiteral("Recipes"),
                            .onTap = [this] { open(); }},
                           this)) {
  setObjectName(QStringLiteral("RecipesButton"));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->addWidget(button_);
}

// Opens the recipes popover and leaves the follow-up to a callback, as open returns while the
// popover is still on screen.
void RecipesButton::open() {
  Container& c = container_;
  // The ids a recipe runs on are those selected now, whatever happens while the popover is open.
  const QStringList ids = c.read(selectionProvider).state().ids();
  // Holds the user's decision. With neither field set the popover was dismissed, and nothing
  // follows.
  struct Outcome {
    std::optional<Recipe> picked;
    bool wantsNew = false;
  };
  // Shared ownership keeps the outcome alive after open returns, for the popover's callbacks that
  // write it and the final callback that reads it.
  auto outcome = std::make_shared<Outcome>();
  auto* popover = new RecipesPopover(
      c, [outcome](const Recipe& recipe) { outcome->picked = recipe; },
      [outcome] { outcome->wantsNew = true; });
  popover_ = popover;
  // The button may be gone by the time the callback runs, so the callback goes through this
  // guarded pointer and not through this.
  QPointer<RecipesButton> self(this);
  showAbovePopover(
      c, button_, popover, ToolbarStyle::kRecipesPopoverHeight, [&c, self, ids, outcome] {
        // A picked recipe runs even if the button no longer exists: self is then null, and
        // runRecipeFromToolbar changes the tasks but shows no message.
        if (outcome->picked) {
          runRecipeFromToolbar(c, self, *outcome->picked, ids);
          return;
        }
        // The builder needs a visible button to open above, so the wish for a new recipe is
        // dropped without one.
        if (!outcome->wantsNew || !self || !self->isVisible()) return;
        auto* builder = new RecipeBuilderPopover(c);
        self->builder_ = builder;
        showAbovePopover(c, self->button_, builder, ToolbarStyle::kRecipeBuilderHeight);
        // The name takes the focus once the popover is open.
        if (self->builder_) self->builder_->nameField()->setFocus();
      });
}

}  // namespace nolvex
