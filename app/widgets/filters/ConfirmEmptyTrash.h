#pragma once
// The question asked before the trash is emptied: how many tasks go for good, "Cancel" and
// "Delete permanently", on the planner's confirmation dialog.

#include <QString>
#include <functional>

class QWidget;

namespace nolvex {

class Container;

// "This permanently removes 3 tasks. Unlike deleting, this one cannot be undone."
QString emptyTrashMessage(qsizetype count);

// Asks over the window of over; yes runs only when the user confirms.
void confirmEmptyTrash(Container& container, QWidget* over, qsizetype count,
                       std::function<void()> yes);

}  // namespace nolvex
