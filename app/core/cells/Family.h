#pragma once
// A family: one cell of kind C per key, each built by the family's factory with its key.

#include <functional>

#include "core/cells/CellId.h"
#include "core/cells/Ref.h"
#include "core/cells/ValueCell.h"

namespace nolvex {

template <class C, class Key, class Signature>
class BasicFamily;

template <class C, class Key, class R, class... Args>
class BasicFamily<C, Key, R(Args...)> {
 public:
  using Factory = std::function<R(Args..., const Key&)>;

  BasicFamily(const char* name, Factory factory, CellOptions options = {})
      : name_(name), factory_(std::move(factory)), options_(options) {}

  // The cell of one key; the same key always names the same cell of a container.
  C operator()(const Key& key) const {
    auto bound = [factory = factory_, key](Args... args) -> R {
      return factory(std::forward<Args>(args)..., key);
    };
    return C(name_, std::move(bound), options_, CellId{this, cellKeyText(key)});
  }

  const char* name() const { return name_; }

 private:
  const char* name_;
  Factory factory_;
  CellOptions options_;
};

template <class F>
struct FunctionSignature;
template <class Sig>
struct FunctionSignature<std::function<Sig>> {
  using type = Sig;
};

template <class C, class Key>
using Family = BasicFamily<C, Key, typename FunctionSignature<typename C::Factory>::type>;

}  // namespace nolvex
