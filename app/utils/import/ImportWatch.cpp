/*
 * Turns counts into thousandths and reports only a changed figure.
 */
#include "utils/import/ImportWatch.h"

#include <algorithm>

namespace nolvex {

void ImportWatch::progress(qint64 done, qint64 total) const {
  if (!progress_ || total <= 0) return;
  // 1 of 3 gives 333, told as 0.333.
  const int permille = static_cast<int>(std::clamp<qint64>(done * 1000 / total, 0, 1000));
  if (permille == toldPermille_) return;
  toldPermille_ = permille;
  progress_(permille / 1000.0);
}

}  // namespace nolvex
