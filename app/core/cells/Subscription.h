#pragma once
// A listener's hold on a cell; letting go of it (or of its receiver) stops the callbacks.

#include <QObject>
#include <QPointer>
#include <memory>

#include "core/cells/CellNode.h"

namespace nolvex {

// Holds the node while it lives; children of a receiver die with it.
class ListenerToken final : public QObject {
 public:
  ListenerToken(CellNode* node, QObject* parent) : QObject(parent), node_(node) { node_->retain(); }
  ~ListenerToken() override {
    if (node_) node_->release();
  }

 private:
  QPointer<CellNode> node_;
};

class Subscription {
 public:
  Subscription() = default;
  explicit Subscription(std::unique_ptr<ListenerToken> token) : token_(std::move(token)) {}

  void cancel() { token_.reset(); }
  bool active() const { return token_ != nullptr; }

 private:
  std::unique_ptr<ListenerToken> token_;
};

}  // namespace nolvex
