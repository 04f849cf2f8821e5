/*
 * Counts the holders of a cell and ties it to the cells it watches, so that a dependency's change
 * rebuilds it at once and its teardown lets them go.
 */
#include "core/cells/CellNode.h"

#include "core/cells/Container.h"

namespace nolvex {

CellNode::CellNode(Container& container, CellId id, const char* name, bool autoDispose)
    : container_(container), id_(std::move(id)), name_(name), autoDispose_(autoDispose) {}

CellNode::~CellNode() {
  tearDown();
}

void CellNode::retain() {
  ++holders_;
}

void CellNode::release() {
  if (holders_ > 0) --holders_;
  if (holders_ == 0 && autoDispose_) container_.scheduleDisposal(this);
}

void CellNode::addDependency(CellNode* dependency) {
  // A cell watched twice in one build is held and connected only once.
  for (const auto& existing : dependencies_) {
    if (existing == dependency) return;
  }
  dependency->retain();
  dependencies_.emplace_back(dependency);
  dependencyConnections_.push_back(
      connect(dependency, &CellNode::changed, this, &CellNode::rebuild, Qt::DirectConnection));
}

void CellNode::addDisposer(std::function<void()> disposer) {
  disposers_.push_back(std::move(disposer));
}

void CellNode::tearDown() {
  // Disposers and dependencies are moved out before they are walked, so a call that reaches this
  // node again finds the lists empty.
  auto disposers = std::move(disposers_);
  disposers_.clear();
  for (auto& dispose : disposers) dispose();
  for (auto& connection : dependencyConnections_) disconnect(connection);
  dependencyConnections_.clear();
  auto dependencies = std::move(dependencies_);
  dependencies_.clear();
  for (auto& dependency : dependencies) {
    if (dependency) dependency->release();
  }
}

}  // namespace nolvex
