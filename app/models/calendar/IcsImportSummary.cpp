#include "models/calendar/IcsImportSummary.h"

namespace nolvex {

QString IcsImportSummary::describe() const {
  const auto skipped = unreadable.size();
  if (added == 0 && updated == 0 && unchanged == 0 && skipped == 0) {
    return QStringLiteral("No events found in that file");
  }
  QStringList parts;
  if (added != 0) parts << QStringLiteral("%1 added").arg(added);
  if (updated != 0) parts << QStringLiteral("%1 updated").arg(updated);
  if (unchanged != 0) parts << QStringLiteral("%1 unchanged").arg(unchanged);
  if (parts.isEmpty()) {
    return skipped == 1 ? QStringLiteral("1 event could not be read")
                        : QStringLiteral("%1 events could not be read").arg(skipped);
  }
  QString text = parts.join(QStringLiteral(", "));
  if (skipped != 0) text += QStringLiteral(", %1 skipped").arg(skipped);
  return text;
}

}  // namespace nolvex
