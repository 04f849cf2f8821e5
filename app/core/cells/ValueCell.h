#pragma once
// Plain cells (computed from a factory and the cells it watches) and state cells (set by views).

#include <concepts>
#include <functional>
#include <optional>

#include "core/cells/CellNode.h"
#include "core/cells/Ref.h"

namespace nolvex {

struct CellOptions {
  bool autoDispose = false;
};

// The options of a cell that is dropped as soon as nobody watches it.
inline constexpr CellOptions kDropUnwatched{.autoDispose = true};

template <class T>
class ValueNode final : public CellNode {
 public:
  using Factory = std::function<T(Ref&)>;

  ValueNode(Container& container, CellId id, const char* name, bool autoDispose, Factory factory)
      : CellNode(container, std::move(id), name, autoDispose), factory_(std::move(factory)) {}
  ~ValueNode() override { tearDown(); }

  const T& get() {
    if (!value_) value_.emplace(compute());
    return *value_;
  }

  void set(T value) {
    if constexpr (std::equality_comparable<T>) {
      if (value_ && *value_ == value) return;
    }
    value_ = std::move(value);
    emit changed();
  }

  void rebuild() override { set(compute()); }

 private:
  T compute() {
    tearDown();
    Ref ref(container(), *this);
    return factory_(ref);
  }

  Factory factory_;
  std::optional<T> value_;
};

template <class T, bool Settable>
class BasicValueCell {
 public:
  using Value = T;
  using Node = ValueNode<T>;
  using Factory = typename Node::Factory;
  static constexpr bool kSettable = Settable;

  BasicValueCell(const char* name, Factory factory, CellOptions options = {})
      : name_(name), factory_(std::move(factory)), options_(options), id_{this, {}} {}
  BasicValueCell(const char* name, Factory factory, CellOptions options, CellId id)
      : name_(name), factory_(std::move(factory)), options_(options), id_(std::move(id)) {}
  BasicValueCell(const BasicValueCell&) = default;

  const char* name() const { return name_; }
  const CellId& id() const { return id_; }
  const CellOptions& options() const { return options_; }
  const Factory& factory() const { return factory_; }

  static const T& valueOf(Node& node) { return node.get(); }
  static Factory constant(T value) {
    return [value = std::move(value)](Ref&) { return value; };
  }

 private:
  const char* name_;
  Factory factory_;
  CellOptions options_;
  CellId id_;
};

// A value computed from its factory, again whenever a watched cell changes.
template <class T>
using Cell = BasicValueCell<T, false>;
// A value that views set; the factory gives its initial value.
template <class T>
using StateCell = BasicValueCell<T, true>;

}  // namespace nolvex
