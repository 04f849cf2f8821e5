#pragma once
// Asks how a finished or given-up task went, in a popover above the control that was pressed,
// and stores the answer with the task's new state.

#include <QPointer>

#include "data/tables/TaskBlocks.h"
#include "widgets/home/CompletionRating.h"

class QWidget;

namespace nolvex {

class Container;

// The height the popover is opened with: its top stands this far above the pressed control's top.
inline constexpr int kRatingPopoverLift = 170;

// Shows the popover for the task above control; a rating sets it and then completes the task
// (finished) or marks it missed (given up). Closing it without a rating changes nothing. Answers
// the popover's content, which goes when the popover closes, or none when there is no control on
// screen to open it above.
QPointer<CompletionRatingPopover> showCompletionRatingDialog(Container& container, QWidget* control,
                                                             const TaskBlock& task, bool finished);

}  // namespace nolvex
