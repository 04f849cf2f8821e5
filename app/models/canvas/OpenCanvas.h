#pragma once
// The task page whose drawing is open in the full-screen canvas.

#include <QHashFunctions>
#include <QString>

namespace nolvex {

struct OpenCanvas {
  QString taskId;
  // 1 is the task's first page.
  int pageIndex = 1;

  bool operator==(const OpenCanvas&) const = default;
};

inline size_t qHash(const OpenCanvas& canvas, size_t seed = 0) {
  return qHashMulti(seed, canvas.taskId, canvas.pageIndex);
}

}  // namespace nolvex
