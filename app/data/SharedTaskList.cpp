/*
 * Builds, copies out and compares shared task lists. The two constructors from plain tasks lead to
 * the one taking Rows, once rowsOf has wrapped each task in its own shared row.
 */
#include "data/SharedTaskList.h"

#include <utility>

namespace nolvex {

namespace {

SharedTaskList::Rows rowsOf(std::vector<TaskBlock> tasks) {
  SharedTaskList::Rows rows;
  rows.reserve(tasks.size());
  for (TaskBlock& task : tasks) rows.push_back(std::make_shared<const TaskBlock>(std::move(task)));
  return rows;
}

}  // namespace

SharedTaskList::SharedTaskList(std::vector<TaskBlock> tasks)
    : SharedTaskList(rowsOf(std::move(tasks))) {}

// The elements of an initializer list are const, so they are copied here, not moved.
SharedTaskList::SharedTaskList(std::initializer_list<TaskBlock> tasks)
    : SharedTaskList(std::vector<TaskBlock>(tasks)) {}

SharedTaskList::SharedTaskList(Rows rows) {
  // An empty list keeps rows_ null, so code that reads rows_ directly must allow for that.
  if (!rows.empty()) rows_ = std::make_shared<const Rows>(std::move(rows));
}

const SharedTaskList::Rows& SharedTaskList::rows() const {
  // One lasting empty vector, so begin() and end() of an empty list come from the same container.
  static const Rows kNone;
  return rows_ ? *rows_ : kNone;
}

std::vector<TaskBlock> SharedTaskList::copied() const {
  return std::vector<TaskBlock>(begin(), end());
}

bool operator==(const SharedTaskList& a, const SharedTaskList& b) {
  if (a.rows_ == b.rows_) return true;
  const SharedTaskList::Rows& x = a.rows();
  const SharedTaskList::Rows& y = b.rows();
  if (x.size() != y.size()) return false;
  for (std::size_t i = 0; i < x.size(); ++i) {
    if (x[i] != y[i] && *x[i] != *y[i]) return false;
  }
  return true;
}

bool operator==(const SharedTaskList& a, const std::vector<TaskBlock>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < b.size(); ++i) {
    if (a[i] != b[i]) return false;
  }
  return true;
}

}  // namespace nolvex
