/*
 * Builds the form for a new recipe around a single draft. Text fields, step switches and priority
 * chips write their change into the draft and then call refresh, which sets the switches, chips
 * and save button from it. Saving hands the draft to the repository's recipes and closes the form.
 * The widgets therefore hold no separate state to collect at save time, apart from the text that
 * the fields keep for display.
 */
#include "widgets/toolbar/RecipeBuilderPopover.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "core/cells/Container.h"
#include "models/task/TaskEnums.h"
#include "state/repository/TaskRepository.h"
#include "theme/ThemeColors.h"
#include "widgets/toolbar/PopoverCheckRow.h"
#include "widgets/toolbar/PopoverText.h"
#include "widgets/toolbar/PriorityChip.h"
#include "widgets/toolbar/ToolbarStyle.h"

namespace nolvex {
namespace {

// The five priority chips in rows that wrap at the width given.
QWidget* wrappedPriorityChips(const QList<PriorityChip*>& chips, int width, QWidget* parent) {
  // Breaks greedily on the chips' size hints, as no layout has run yet. With a width of 200, a gap
  // of 6 and chips of 80, 70 and 60: used becomes 86, then 86 + 70 = 156 fits and used becomes
  // 162, then 162 + 60 = 222 is too wide, so the third chip starts a new line.
  auto* holder = new QWidget(parent);
  auto* rows = new QVBoxLayout(holder);
  rows->setContentsMargins(0, 2, 0, 2);
  rows->setSpacing(ToolbarStyle::kWeekdayChipGap);
  QHBoxLayout* line = nullptr;
  int used = 0;
  for (PriorityChip* chip : chips) {
    const int chipWidth = chip->sizeHint().width();
    // The first chip opens a line whatever its width, so a chip wider than the room still gets
    // placed and no line stays empty.
    if (!line || used + chipWidth > width) {
      line = new QHBoxLayout;
      line->setSpacing(ToolbarStyle::kWeekdayChipGap);
      rows->addLayout(line);
      used = 0;
    }
    line->addWidget(chip);
    // The gap is added ahead of time, so used is already the left edge of the next chip.
    used += chipWidth + ToolbarStyle::kWeekdayChipGap;
  }
  // The stretch has to come after a line's last chip; it takes up the spare width and keeps the
  // chips at the left.
  for (int i = 0; i < rows->count(); ++i) {
    if (auto* row = qobject_cast<QHBoxLayout*>(rows->itemAt(i)->layout())) row->addStretch(1);
  }
  return holder;
}

}  // namespace

InlineField::InlineField(Container& container, const QString& text,
                         std::function<void(const QString&)> onChange, QWidget* parent)
    : QLineEdit(text, parent) {
  setObjectName(QStringLiteral("RecipeInlineField"));
  stylePopoverField(container, this, QStringLiteral("tag name"));
  // Connected after the base class has taken the initial text, so that text is not reported as a
  // change. Later changes made by code are reported just like typing.
  connect(this, &QLineEdit::textChanged, this, [onChange = std::move(onChange)](const QString& t) {
    if (onChange) onChange(t);
  });
}

StepCheckRow::StepCheckRow(Container& container, const QString& label, bool on,
                           std::function<void(bool)> onChange, QWidget* control, QWidget* parent)
    : QWidget(parent), control_(control) {
  setObjectName(QStringLiteral("StepCheckRow"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(2);
  check_ = new PopoverCheckRow(container, label, on, false, std::move(onChange), this);
  column->addWidget(check_);
  // The row takes over the control, which may come without a parent. setParent hides a widget, so
  // the visibility is set explicitly afterwards.
  if (control_) {
    auto* indented = new QHBoxLayout;
    indented->setContentsMargins(ToolbarStyle::kStepControlIndent, 0, 0, 0);
    control_->setParent(this);
    indented->addWidget(control_);
    column->addLayout(indented);
    control_->setVisible(on);
  }
}

// Moves the switch and its control together, so the control is on show exactly while the step is
// on.
void StepCheckRow::setOn(bool on) {
  check_->setOn(on);
  // Hidden, never cleared: a field switched off keeps its text.
  if (control_) control_->setVisible(on);
}

RecipeBuilderPopover::RecipeBuilderPopover(Container& container, QWidget* parent)
    : QWidget(parent), container_(container) {
  setObjectName(QStringLiteral("RecipeBuilderPopover"));
  setFixedWidth(ToolbarStyle::kRecipeBuilderWidth);
  auto* column = new QVBoxLayout(this);
  const int pad = ToolbarStyle::kRecipesPopoverPad;
  column->setContentsMargins(pad, pad, pad, pad);
  column->setSpacing(ToolbarStyle::kWeekdayChipGap + 2);
  column->addWidget(popoverCaption(container, QStringLiteral("NEW RECIPE"), this));
  name_ = new QLineEdit(this);
  name_->setObjectName(QStringLiteral("RecipeNameField"));
  stylePopoverField(container, name_, QStringLiteral("e.g. Sprint cleanup"));
  connect(name_, &QLineEdit::textChanged, this, [this](const QString& text) {
    draft_.name = text;
    refresh();
  });
  column->addWidget(name_);

  // Both tag fields start without a parent; the step rows made by addStep below adopt them.
  addTag_ = new InlineField(container, QString(), [this](const QString& text) {
    draft_.addTag = text;
    refresh();
  });
  removeTag_ = new InlineField(container, QString(), [this](const QString& text) {
    draft_.removeTag = text;
    refresh();
  });
  for (TaskPriority priority : {TaskPriority::none, TaskPriority::low, TaskPriority::medium,
                                TaskPriority::high, TaskPriority::anyhow}) {
    // A tap only records the priority; refresh then selects the matching chip and deselects the
    // others, which makes the chips exclusive.
    chips_ << new PriorityChip(container, priority, priority == draft_.priority, [this, priority] {
      draft_.priority = priority;
      refresh();
    });
  }
  // The room for chips is computed from the constants because the widgets have no real width yet.
  // Padding and popover margin count twice, once per side, and the step indent once. A change to
  // the margins around the chips has to be matched here, or the lines wrap at the wrong place.
  const int chipsWidth = ToolbarStyle::kRecipeBuilderWidth - 2 * pad -
                         ToolbarStyle::kStepControlIndent - 2 * ToolbarStyle::kPopoverMargin - 12;
  QWidget* chipRows = wrappedPriorityChips(chips_, chipsWidth, nullptr);

  auto* stepsHolder = new QWidget;
  auto* stepsColumn = new QVBoxLayout(stepsHolder);
  stepsColumn->setContentsMargins(0, 0, 0, 0);
  stepsColumn->setSpacing(4);
  // The member pointer names the draft flag that a switch reads at the start and writes on change.
  // It is captured by value because the handler runs long after this constructor has returned. The
  // order of the addStep calls fixes the indexes that refresh uses, so a new or moved step needs
  // the same change there.
  const auto addStep = [&](const QString& label, bool RecipeDraft::*flag, QWidget* control) {
    auto* step = new StepCheckRow(
        container, label, draft_.*flag,
        [this, flag](bool on) {
          draft_.*flag = on;
          refresh();
        },
        control, stepsHolder);
    stepsColumn->addWidget(step);
    steps_ << step;
  };
  addStep(QStringLiteral("Add tag"), &RecipeDraft::addTagOn, addTag_);
  addStep(QStringLiteral("Remove tag"), &RecipeDraft::removeTagOn, removeTag_);
  addStep(QStringLiteral("Set priority"), &RecipeDraft::setPriorityOn, chipRows);
  addStep(QStringLiteral("Move to the tray"), &RecipeDraft::unscheduleOn, nullptr);
  addStep(QStringLiteral("Clear attachments"), &RecipeDraft::clearAttachmentsOn, nullptr);
  // Keeps the steps together at the top when they need less than the fixed height.
  stepsColumn->addStretch(1);

  // The steps scroll once they are taller than the room they are given.
  scroll_ = new QScrollArea(this);
  scroll_->setObjectName(QStringLiteral("RecipeStepsArea"));
  scroll_->setFrameShape(QFrame::NoFrame);
  scroll_->setWidgetResizable(true);
  scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll_->setWidget(stepsHolder);
  // A fixed room, so the popover keeps its size as fields and chips come and go; the steps
  // scroll once they need more.
  scroll_->setFixedHeight(ToolbarStyle::kRecipeStepsMaxHeight);
  // This follows setWidget on purpose: setWidget turns the holder's background fill on, and
  // clearing it earlier would be undone.
  scroll_->viewport()->setAutoFillBackground(false);
  stepsHolder->setAutoFillBackground(false);
  column->addWidget(scroll_, 1);

  auto* actions = new QHBoxLayout;
  actions->addStretch(1);
  save_ = new QPushButton(QStringLiteral("Save recipe"), this);
  save_->setFlat(true);
  save_->setCursor(Qt::PointingHandCursor);
  const TarpinColors& colors = container.read(themeColorsProvider).state();
  save_->setStyleSheet(
      QStringLiteral("QPushButton { color: %1; font-weight: 600; border: none; padding: 4px 10px; }"
                     "QPushButton:disabled { color: %2; }")
          .arg(QColor::fromRgba(colors.accent).name(QColor::HexArgb),
               QColor::fromRgba(colors.textMuted).name(QColor::HexArgb)));
  connect(save_, &QPushButton::clicked, this, [this] { save(); });
  actions->addWidget(save_);
  column->addLayout(actions);
  // The first refresh has to wait until the steps, chips and save button exist, since it touches
  // them. It also gives the save button its starting state.
  refresh();
}

// Pushes the draft out to the widgets. The step indexes follow the order of the addStep calls in
// the constructor.
void RecipeBuilderPopover::refresh() {
  steps_[0]->setOn(draft_.addTagOn);
  steps_[1]->setOn(draft_.removeTagOn);
  steps_[2]->setOn(draft_.setPriorityOn);
  steps_[3]->setOn(draft_.unscheduleOn);
  steps_[4]->setOn(draft_.clearAttachmentsOn);
  for (PriorityChip* chip : std::as_const(chips_)) {
    chip->setSelected(chip->priority() == draft_.priority);
  }
  save_->setEnabled(canSaveRecipeDraft(draft_));
}

void RecipeBuilderPopover::save() {
  // The same test that enables the button, repeated so that save itself never stores a draft that
  // fails it.
  if (!canSaveRecipeDraft(draft_)) return;
  saveRecipeDraft(container_.read(taskRepositoryProvider)->recipes(), draft_);
  // Content that closes itself closes its popover.
  close();
}

}  // namespace nolvex
