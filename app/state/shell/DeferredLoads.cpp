#include "state/shell/DeferredLoads.h"

namespace nolvex {

void DeferredLoad::onFinished(std::function<void(const Status&)> fn) {
  if (result_) {
    fn(*result_);
    return;
  }
  waiting_.push_back(std::move(fn));
}

void DeferredLoad::finish(const Status& status) {
  if (result_) return;
  result_ = status;
  auto waiting = std::move(waiting_);
  for (auto& fn : waiting) fn(status);
}

std::shared_ptr<DeferredLoad> DeferredLoads::load(const DeferredPart& part) {
  if (auto it = loads_->find(&part); it != loads_->end()) return it->second;
  auto pending = std::make_shared<DeferredLoad>();
  (*loads_)[&part] = pending;
  // A failed load is dropped at once, so that the next request for the part (a view's retry or
  // an action's) loads afresh instead of failing with the old error. Both tables are shared, so
  // a load that ends after they are gone touches nothing freed.
  std::weak_ptr<DeferredLoad> self = pending;
  pending->onFinished([loads = loads_, loaded = loaded_, key = &part, self](const Status& status) {
    if (status) {
      loaded->insert(key);
    } else if (auto it = loads->find(key); it != loads->end() && it->second == self.lock()) {
      loads->erase(it);
    }
  });
  part.load([pending](const Status& status) { pending->finish(status); });
  return pending;
}

const Cell<std::shared_ptr<DeferredLoads>> deferredLoadsProvider{
    "deferredLoadsProvider", [](Ref&) { return std::make_shared<DeferredLoads>(); }};

}  // namespace nolvex
