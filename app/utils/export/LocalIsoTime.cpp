/*
 * Turns a moment into local time before the shared writer formats it.
 */
#include "utils/export/LocalIsoTime.h"

#include "utils/IsoDateTime.h"

namespace nolvex {

QString localIsoTime(const QDateTime& time) {
  return writeIsoDateTime(time.toLocalTime());
}

}  // namespace nolvex
