/*
 * Shows a question's answer type as a toolbar chip and opens a popover of choices above it.
 * Tapping the chip builds a fresh popover, which gets its own copy of the setter. A tap on a row
 * goes through choose, which moves the mark and then reports the type.
 */
#include "widgets/toolbar/QuestionTypeChoice.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "theme/TooltipLook.h"
#include "widgets/common/TooltipFilter.h"
#include "widgets/common/toolbar/AbovePopover.h"
#include "widgets/toolbar/PopoverChoiceRow.h"
#include "widgets/toolbar/PopoverText.h"
#include "widgets/toolbar/ToolbarPill.h"
#include "widgets/toolbar/ToolbarStyle.h"

namespace nolvex {

QuestionTypeButton::QuestionTypeButton(Container& container, QuestionType type,
                                       std::function<void(QuestionType)> setQuestionType,
                                       QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("QuestionTypeButton"));
  auto* line = new QHBoxLayout(this);
  line->setContentsMargins(0, 0, 0, 0);
  Container* c = &container;
  // The tap handler outlives this constructor, so it holds the container's address, and the
  // container must outlive the button. chip_ is read through this at tap time, when it is already
  // assigned.
  chip_ = new ToolbarPill(
      container, QuestionTypeX::icon(type), QuestionTypeX::label(type),
      [this, c, type, set = std::move(setQuestionType)] {
        showAbovePopover(*c, chip_, new QuestionTypePopover(*c, type, set),
                         ToolbarStyle::kQuestionPopoverHeight);
      },
      this);
  chip_->setToolTip(QStringLiteral("Answer: ") + QuestionTypeX::label(type));
  Tooltips::setWait(chip_, TooltipLook::kQuickWaitMs);
  line->addWidget(chip_);
}

QuestionTypePopover::QuestionTypePopover(Container& container, QuestionType type,
                                         std::function<void(QuestionType)> setQuestionType,
                                         QWidget* parent)
    : QWidget(parent), type_(type), setQuestionType_(std::move(setQuestionType)) {
  setObjectName(QStringLiteral("QuestionTypePopover"));
  auto* column = new QVBoxLayout(this);
  const int pad = ToolbarStyle::kChoicePopoverPad;
  column->setContentsMargins(pad, pad, pad, pad);
  column->setSpacing(0);
  column->addWidget(popoverCaption(container, QStringLiteral("ANSWERED WITH"), this));
  // Rows are created in the order of QuestionTypeX::all(), and choose relies on that order to
  // match a row with its type.
  for (QuestionType each : QuestionTypeX::all()) {
    auto* row = new PopoverChoiceRow(container, QuestionTypeX::icon(each),
                                     QuestionTypeX::label(each), each == type_,
                                     [this, each] { choose(each); }, this);
    rows_.push_back(row);
    column->addWidget(row);
  }
  setFixedWidth(ToolbarStyle::kChoicePopoverWidth);
}

// Re-marks the rows by index: rows_[i] stands for all[i], so with the second type chosen only
// rows_[1] is marked. The marks change before the setter is called, and nothing here closes the
// popover.
void QuestionTypePopover::choose(QuestionType type) {
  type_ = type;
  const auto& all = QuestionTypeX::all();
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    rows_[i]->setChosen(all[i] == type_, QuestionTypeX::icon(all[i]));
  }
  if (setQuestionType_) setQuestionType_(type);
}

}  // namespace nolvex
