/*
 * Passes a one-time request from the code that opens a task to the code that shows it, through a
 * cell that holds at most one task id. A later request replaces one not yet taken.
 */
#include "state/shell/TitleTyping.h"

#include "core/cells/Container.h"
#include "state/shell/Selection.h"

namespace nolvex {

const StateCell<std::optional<QString>> titleTypingRequestProvider{
    "titleTypingRequestProvider", [](Ref&) { return std::optional<QString>(); }};

void openForTyping(Container& container, const QString& taskId) {
  // Set before the selection, whose listeners build the inspector that reads it.
  container.set(titleTypingRequestProvider, std::optional<QString>(taskId));
  container.read(selectionProvider).selectOnly(taskId);
}

bool takeTitleTypingRequest(Container& container, const QString& taskId) {
  // An empty request differs from every id and ends here too; a request for another task stays in
  // place.
  if (container.read(titleTypingRequestProvider) != taskId) return false;
  container.set(titleTypingRequestProvider, std::optional<QString>());
  return true;
}

}  // namespace nolvex
