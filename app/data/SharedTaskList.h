#pragma once
// An unchanging list of tasks that is cheap to copy: copies share it, and a later version made
// from it shares every row it did not change, so a holder of an older version keeps it intact.

#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <vector>

#include "data/tables/TaskBlocks.h"

namespace nolvex {

class SharedTaskList {
 public:
  // One row, shared by every version that holds it unchanged.
  using Row = std::shared_ptr<const TaskBlock>;
  using Rows = std::vector<Row>;

  // Walks the tasks in order, giving each as a plain task.
  class const_iterator {
   public:
    using iterator_category = std::random_access_iterator_tag;
    using value_type = TaskBlock;
    using difference_type = std::ptrdiff_t;
    using pointer = const TaskBlock*;
    using reference = const TaskBlock&;

    const_iterator() = default;
    explicit const_iterator(Rows::const_iterator at) : at_(at) {}

    reference operator*() const { return **at_; }
    pointer operator->() const { return at_->get(); }
    reference operator[](difference_type n) const { return *at_[n]; }
    const_iterator& operator++() { ++at_; return *this; }
    const_iterator operator++(int) { return const_iterator(at_++); }
    const_iterator& operator--() { --at_; return *this; }
    const_iterator operator--(int) { return const_iterator(at_--); }
    const_iterator& operator+=(difference_type n) { at_ += n; return *this; }
    const_iterator& operator-=(difference_type n) { at_ -= n; return *this; }
    friend const_iterator operator+(const_iterator i, difference_type n) { return i += n; }
    friend const_iterator operator+(difference_type n, const_iterator i) { return i += n; }
    friend const_iterator operator-(const_iterator i, difference_type n) { return i -= n; }
    friend difference_type operator-(const const_iterator& a, const const_iterator& b) {
      return a.at_ - b.at_;
    }
    friend bool operator==(const const_iterator& a, const const_iterator& b) {
      return a.at_ == b.at_;
    }
    friend auto operator<=>(const const_iterator& a, const const_iterator& b) {
      return a.at_ <=> b.at_;
    }
    // The shared row under the iterator, for building another version around it.
    const Row& row() const { return *at_; }

   private:
    Rows::const_iterator at_;
  };
  using iterator = const_iterator;
  using value_type = TaskBlock;
  using size_type = std::size_t;

  SharedTaskList() = default;
  // A list read once becomes shared by moving its tasks in, one row each.
  SharedTaskList(std::vector<TaskBlock> tasks);  // NOLINT: a plain list stands in anywhere
  SharedTaskList(std::initializer_list<TaskBlock> tasks);
  explicit SharedTaskList(Rows rows);

  const_iterator begin() const { return const_iterator(rows().begin()); }
  const_iterator end() const { return const_iterator(rows().end()); }
  size_type size() const { return rows_ ? rows_->size() : 0; }
  bool empty() const { return size() == 0; }
  const TaskBlock& operator[](size_type i) const { return *rows()[i]; }
  const TaskBlock& front() const { return *rows().front(); }
  const TaskBlock& back() const { return *rows().back(); }

  // The shared rows, in order, for building another version.
  const Rows& rows() const;
  // The tasks for which keep answers true, in order, sharing their rows; this very list when
  // every task stays.
  template <class Keep>
  SharedTaskList filtered(Keep keep) const {
    Rows kept;
    for (const Row& row : rows()) {
      if (keep(*row)) kept.push_back(row);
    }
    if (kept.size() == size()) return *this;
    return SharedTaskList(std::move(kept));
  }
  // A plain copy of every task, for code that changes its own list.
  std::vector<TaskBlock> copied() const;

  // Equal tasks in the same order; shared rows are not compared field by field.
  friend bool operator==(const SharedTaskList& a, const SharedTaskList& b);
  friend bool operator==(const SharedTaskList& a, const std::vector<TaskBlock>& b);

 private:
  std::shared_ptr<const Rows> rows_;
};

}  // namespace nolvex
