/*
 * Keeps the editors' shared page width and last-focus records, and lets an editor that goes away
 * withdraw its own record. Both release functions go through one template that puts the clearing
 * off to the event loop and then compares targets, so a record that another editor has written in
 * the meantime survives.
 */
#include "state/shell/EditorFocusCells.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>

namespace nolvex {

namespace {

template <class Focus, class Target>
void releaseAfterFrame(Container& container, const StateCell<std::optional<Focus>>& cell,
                       const Target& target) {
  QPointer<Container> guard(&container);
  // The cell is captured by reference, so it must outlive the timer, as the namespace-level cells
  // passed below do. The target is copied, because the editor that owned it may be gone when this
  // runs.
  QTimer::singleShot(0, QCoreApplication::instance(), [guard, &cell, target] {
    if (!guard) return;
    const auto& held = guard->read(cell);
    if (held && held->target == target) guard->set(cell, std::optional<Focus>());
  });
}

}  // namespace

std::optional<double> maxPageColumnWidth(PageWidth width) {
  switch (width) {
    case PageWidth::Reading:
      return 768;
    case PageWidth::Narrow:
      return 390;
    case PageWidth::Full:
      break;
  }
  return std::nullopt;
}

const StateCell<PageWidth> pageWidthProvider{"pageWidthProvider",
                                             [](Ref&) { return PageWidth::Full; }};
const StateCell<std::optional<WritingFocus>> lastWritingFocusProvider{
    "lastWritingFocusProvider", [](Ref&) { return std::optional<WritingFocus>(); }};
const StateCell<std::optional<ChecklistFocus>> lastChecklistFocusProvider{
    "lastChecklistFocusProvider", [](Ref&) { return std::optional<ChecklistFocus>(); }};

void releaseWritingFocus(Container& container, const WritingTarget& target) {
  releaseAfterFrame(container, lastWritingFocusProvider, target);
}

void releaseChecklistFocus(Container& container, const ChecklistTarget& target) {
  releaseAfterFrame(container, lastChecklistFocusProvider, target);
}

}  // namespace nolvex
