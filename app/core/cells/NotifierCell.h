/*
 * Keeps one notifier object per cell and passes its change signal on as the cell's own. The first
 * read through valueOf builds the object. A rebuild replaces it, so a reference from an earlier
 * read is valid only until then.
 */
#pragma once
// Notifier cells: the cell holds one Notifier object created by the factory.

#include <functional>
#include <memory>

#include "core/cells/CellNode.h"
#include "core/cells/Notifier.h"
#include "core/cells/Ref.h"
#include "core/cells/ValueCell.h"

namespace nolvex {

template <class N>
class NotifierNode final : public CellNode {
 public:
  using Factory = std::function<std::unique_ptr<N>(Ref&)>;

  NotifierNode(Container& container, CellId id, const char* name, bool autoDispose, Factory factory)
      : CellNode(container, std::move(id), name, autoDispose), factory_(std::move(factory)) {}
  ~NotifierNode() override {
    // Must run here as well as in the base: the disposers may use the notifier, which is gone by
    // the time the base destructor runs.
    tearDown();
    notifier_.reset();
  }

  N& get() {
    if (!notifier_) create();
    return *notifier_;
  }

  void rebuild() override {
    create();
    emit changed();
  }

 private:
  void create() {
    tearDown();
    Ref ref(container(), *this);
    // The old notifier stays alive until the factory has returned; destroying it then ends its
    // connection to this node.
    notifier_ = factory_(ref);
    connect(notifier_.get(), &Notifier::changed, this, &CellNode::changed);
  }

  Factory factory_;
  std::unique_ptr<N> notifier_;
};

template <class N>
class NotifierCell {
 public:
  using Value = N;
  using Node = NotifierNode<N>;
  using Factory = typename Node::Factory;
  static constexpr bool kSettable = false;

  // The declaration's address is its identity; a copy keeps the id of the original.
  NotifierCell(const char* name, Factory factory, CellOptions options = {})
      : name_(name), factory_(std::move(factory)), options_(options), id_{this, {}} {}
  NotifierCell(const char* name, Factory factory, CellOptions options, CellId id)
      : name_(name), factory_(std::move(factory)), options_(options), id_(std::move(id)) {}

  const char* name() const { return name_; }
  const CellId& id() const { return id_; }
  const CellOptions& options() const { return options_; }
  const Factory& factory() const { return factory_; }

  static N& valueOf(Node& node) { return node.get(); }

 private:
  const char* name_;
  Factory factory_;
  CellOptions options_;
  CellId id_;
};

}  // namespace nolvex
