/*
 * Destroys cells, either all together with the container or singly, when an auto-dispose cell has
 * no holder at a later event-loop turn.
 */
#include "core/cells/Container.h"

#include <algorithm>
#include <vector>

namespace nolvex {

void Ref::onDispose(std::function<void()> fn) {
  self_.addDisposer(std::move(fn));
}

Container::Container() = default;

Container::~Container() {
  tearingDown_ = true;
  // Dependents go before what they depend on: drop the newest cells first.
  std::vector<Entry> entries;
  entries.reserve(nodes_.size());
  for (auto& [id, entry] : nodes_) entries.push_back(std::move(entry));
  nodes_.clear();
  std::sort(entries.begin(), entries.end(),
            [](const Entry& a, const Entry& b) { return a.serial > b.serial; });
  for (auto& entry : entries) entry.node.reset();
}

void Container::scheduleDisposal(CellNode* node) {
  if (tearingDown_) return;
  // The timer carries the id, not the node, which may be gone when it fires.
  CellId id = node->id();
  QTimer::singleShot(0, this, [this, id] { disposeIfUnheld(id); });
}

void Container::disposeIfUnheld(const CellId& id) {
  auto it = nodes_.find(id);
  if (it == nodes_.end() || it->second.node->holders() > 0) return;
  // Taken out of the map before it is destroyed, so its disposers can't look up a half-destroyed
  // node.
  auto node = std::move(it->second.node);
  nodes_.erase(it);
  node.reset();
}

}  // namespace nolvex
