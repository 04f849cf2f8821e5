/*
 * Builds the sentences for a refused import, both closing with the same words.
 */
#include "utils/import/ImportLimits.h"

#include "utils/format/CountFormat.h"

namespace nolvex::ImportLimits {

namespace {
const QString kAtOnce = QStringLiteral(", the most that can be imported at once");
}  // namespace

QString fileTooLarge(const QString& name, qint64 limitBytes) {
  // Whole division: 67108864 bytes give 64, and a limit between two whole MiB is written as the
  // lower one.
  return name + QStringLiteral(" is larger than ") + formatCount(limitBytes / kMiB) +
         QStringLiteral(" MiB") + kAtOnce;
}

QString tooMany(const QString& name, qsizetype limit, const QString& things) {
  return name + QStringLiteral(" holds more than ") + formatCount(limit) + u' ' + things + kAtOnce;
}

}  // namespace nolvex::ImportLimits
