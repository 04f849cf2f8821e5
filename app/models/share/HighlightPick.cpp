/*
 * Keeps a list of choices and the ids picked from it, at most kMostPicked of them. The constructor
 * and toggle both hold to that limit, and order ranks the choices by the current picks without
 * changing them.
 */
#include "models/share/HighlightPick.h"

#include <algorithm>

#include "models/task/TaskBlockX.h"

namespace nolvex {

HighlightPick::HighlightPick(std::vector<TaskBlock> choices, const QStringList& initial)
    : choices_(std::move(choices)) {
  for (const QString& id : initial) {
    const bool known = std::any_of(choices_.begin(), choices_.end(),
                                   [&](const TaskBlock& task) { return task.id == id; });
    // A repeated id is dropped as well, and once four are kept the later ones are ignored.
    if (known && !picked_.contains(id) && picked_.size() < kMostPicked) picked_.push_back(id);
  }
}

bool HighlightPick::canToggle(const QString& id) const {
  return isPicked(id) || picked_.size() < kMostPicked;
}

bool HighlightPick::toggle(const QString& id) {
  if (!canToggle(id)) return false;
  if (isPicked(id)) {
    picked_.removeAll(id);
  } else {
    picked_.push_back(id);
  }
  return true;
}

std::vector<const TaskBlock*> HighlightPick::order() const {
  std::vector<const TaskBlock*> order;
  // The pointers refer into choices_, so they must not outlive this object.
  for (const TaskBlock& task : choices_) order.push_back(&task);
  // Tasks with equal time in the same group keep the order of choices_.
  std::stable_sort(order.begin(), order.end(), [this](const TaskBlock* a, const TaskBlock* b) {
    const bool pickedA = isPicked(a->id);
    const bool pickedB = isPicked(b->id);
    if (pickedA != pickedB) return pickedA;
    return TaskBlockX::actualDuration(*a) > TaskBlockX::actualDuration(*b);
  });
  return order;
}

}  // namespace nolvex
