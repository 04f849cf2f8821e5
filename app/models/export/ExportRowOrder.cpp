/*
 * Sorts pointers instead of the rows themselves, so the result is valid only while the caller's
 * vector lives and is not resized.
 */
#include "models/export/ExportRowOrder.h"

#include <algorithm>

namespace nolvex {

std::vector<const TaskBlock*> rowsByStart(const std::vector<TaskBlock>& rows) {
  std::vector<const TaskBlock*> order;
  order.reserve(rows.size());
  for (const TaskBlock& row : rows) order.push_back(&row);
  std::stable_sort(order.begin(), order.end(),
                   [](const TaskBlock* a, const TaskBlock* b) { return a->start < b->start; });
  return order;
}

}  // namespace nolvex
