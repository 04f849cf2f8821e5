#pragma once
// The counter that tells the answer of the newest search from the answers of older ones.

namespace nolvex {

class SearchGeneration {
 public:
  // Starts a search and gives its number.
  int next() { return ++current_; }
  bool isLatest(int generation) const { return generation == current_; }
  int current() const { return current_; }

 private:
  int current_ = 0;
};

}  // namespace nolvex
