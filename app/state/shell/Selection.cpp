/*
 * Keeps the selection as a list of distinct ids in the order they were added. Writers build a
 * whole new SelectionState and publish it through setState; the constructor drops repeated ids, so
 * the methods need not check for them.
 */
#include "state/shell/Selection.h"

namespace nolvex {

SelectionState::SelectionState(const QStringList& ids) {
  for (const QString& id : ids) {
    if (!ids_.contains(id)) ids_.append(id);
  }
}

std::optional<QString> SelectionState::soleId() const {
  // Empty both for no selection and for several ids, so first() is not reached on an empty list.
  if (!isSingle()) return std::nullopt;
  return ids_.first();
}

SelectionState SelectionNotifier::selectOnly(const QString& id) {
  setState(SelectionState({id}));
  return state();
}

SelectionState SelectionNotifier::selectMany(const QStringList& ids) {
  setState(SelectionState(ids));
  return state();
}

SelectionState SelectionNotifier::addMany(const QStringList& ids) {
  // Ids already selected keep their place: a, b with b, c added gives a, b, c.
  setState(SelectionState(state().ids() + ids));
  return state();
}

void SelectionNotifier::toggle(const QString& id) {
  QStringList ids = state().ids();
  if (ids.contains(id)) {
    ids.removeAll(id);
  } else {
    ids.append(id);
  }
  setState(SelectionState(ids));
}

void SelectionNotifier::removeIfPresent(const QStringList& ids) {
  QStringList kept;
  for (const QString& id : state().ids()) {
    if (!ids.contains(id)) kept.append(id);
  }
  setState(SelectionState(kept));
}

void SelectionNotifier::clear() {
  if (!state().hasSelection()) return;
  setState(SelectionState());
}

const NotifierCell<SelectionNotifier> selectionProvider{
    "selectionProvider", [](Ref&) { return std::make_unique<SelectionNotifier>(); }};

}  // namespace nolvex
