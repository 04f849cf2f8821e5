#pragma once
// The application's state container: creates cells on first use, keeps them, and binds overrides.

#include <QObject>
#include <QTimer>
#include <any>
#include <map>
#include <memory>
#include <stdexcept>

#include "core/cells/CellNode.h"
#include "core/cells/Family.h"
#include "core/cells/NotifierCell.h"
#include "core/cells/Ref.h"
#include "core/cells/StreamCell.h"
#include "core/cells/Subscription.h"
#include "core/cells/ValueCell.h"

namespace nolvex {

class Container : public QObject {
  Q_OBJECT

 public:
  Container();
  ~Container() override;
  Container(const Container&) = delete;
  Container& operator=(const Container&) = delete;

  // The cell's current value; creates the cell on first use.
  template <class C>
  decltype(auto) read(const C& cell) {
    return C::valueOf(nodeFor(cell));
  }

  template <class T>
  void set(const StateCell<T>& cell, T value) {
    nodeFor(cell).set(std::move(value));
  }

  // Calls fn with the new value after every change, for as long as receiver lives.
  template <class C, class F>
  void listen(const C& cell, QObject* receiver, F fn) {
    auto& node = nodeFor(cell);
    auto* token = new ListenerToken(&node, receiver);
    connectListener(cell, node, token, std::move(fn));
  }

  // Like listen, for as long as the returned subscription is held.
  template <class C, class F>
  [[nodiscard]] Subscription subscribe(const C& cell, F fn) {
    auto& node = nodeFor(cell);
    auto token = std::make_unique<ListenerToken>(&node, nullptr);
    connectListener(cell, node, token.get(), std::move(fn));
    return Subscription(std::move(token));
  }

  // Binds a value in place of the cell's factory; only before the cell's first use.
  template <class C, class V>
  void overrideWith(const C& cell, V value) {
    overrideFactory(cell, C::constant(std::move(value)));
  }

  template <class C>
  void overrideFactory(const C& cell, typename C::Factory factory) {
    if (nodes_.count(cell.id())) {
      throw std::logic_error(std::string("cell already in use, cannot override: ") + cell.name());
    }
    overrides_[cell.id()] = std::move(factory);
  }

  // Throws away the cell's value and builds it again now.
  template <class C>
  void refresh(const C& cell) {
    nodeFor(cell).rebuild();
  }

  template <class C>
  bool isAlive(const C& cell) const {
    return nodes_.count(cell.id()) != 0;
  }

  template <class C>
  typename C::Node& nodeFor(const C& cell) {
    auto it = nodes_.find(cell.id());
    if (it != nodes_.end()) return static_cast<typename C::Node&>(*it->second.node);
    typename C::Factory factory = cell.factory();
    if (auto o = overrides_.find(cell.id()); o != overrides_.end()) {
      factory = std::any_cast<typename C::Factory>(o->second);
    }
    auto node = std::make_unique<typename C::Node>(*this, cell.id(), cell.name(),
                                                   cell.options().autoDispose, std::move(factory));
    auto& ref = *node;
    nodes_.emplace(cell.id(), Entry{std::move(node), ++serial_});
    if (ref.autoDispose()) scheduleDisposal(&ref);
    return ref;
  }

  // Drops an auto-dispose node at the next turn of the event loop unless it is held by then.
  void scheduleDisposal(CellNode* node);

 private:
  template <class C, class F>
  void connectListener(const C& cell, typename C::Node& node, ListenerToken* token, F fn) {
    connect(&node, &CellNode::changed, token,
            [this, cell, fn = std::move(fn)]() { fn(C::valueOf(nodeFor(cell))); });
  }

  void disposeIfUnheld(const CellId& id);

  struct Entry {
    std::unique_ptr<CellNode> node;
    quint64 serial;
  };
  std::map<CellId, Entry> nodes_;
  quint64 serial_ = 0;
  std::map<CellId, std::any> overrides_;
  bool tearingDown_ = false;
};

template <class C>
decltype(auto) Ref::watch(const C& cell) {
  auto& node = container_.nodeFor(cell);
  self_.addDependency(&node);
  return C::valueOf(node);
}

template <class C>
decltype(auto) Ref::read(const C& cell) {
  return container_.read(cell);
}

}  // namespace nolvex
