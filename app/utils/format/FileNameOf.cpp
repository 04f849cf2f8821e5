/*
 * With no separator both searches give -1, so the cut starts at 0.
 */
#include "utils/format/FileNameOf.h"

#include <algorithm>

namespace nolvex {

QString fileNameOf(const QString& path) {
  const qsizetype last =
      std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
  return path.mid(last + 1);
}

}  // namespace nolvex
