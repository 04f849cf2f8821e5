/*
 * Reports progress in whole thousandths; the atomic exchange drops repeats, so 1001 of 2000 after
 * 1000 stays silent.
 */
#include "utils/WorkWatch.h"

#include <algorithm>

namespace nolvex {

void WorkWatch::progress(qint64 done, qint64 total) const {
  if (!progress_ || total <= 0) return;
  const int permille = static_cast<int>(std::clamp<qint64>(done * 1000 / total, 0, 1000));
  if (toldPermille_.exchange(permille) == permille) return;
  progress_(permille / 1000.0);
}

}  // namespace nolvex
