#pragma once
// What a cell's factory gets: read or watch other cells, and register clean-up for its build.

#include <functional>

namespace nolvex {

class CellNode;
class Container;

class Ref {
 public:
  Ref(Container& container, CellNode& self) : container_(container), self_(self) {}

  // Reads another cell and rebuilds this one whenever it changes.
  template <class C>
  decltype(auto) watch(const C& cell);
  // Reads another cell once, without depending on it.
  template <class C>
  decltype(auto) read(const C& cell);
  // Runs when this build is thrown away (rebuilt or disposed).
  void onDispose(std::function<void()> fn);

  Container& container() const { return container_; }
  CellNode& self() const { return self_; }

 private:
  Container& container_;
  CellNode& self_;
};

}  // namespace nolvex
