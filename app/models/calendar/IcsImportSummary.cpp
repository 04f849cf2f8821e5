/*
 * Builds one sentence from an import's numbers: the counts come first, then the note on repeating
 * events. The note brings its own leading semicolon or is empty, so the two are joined without a
 * separator.
 */
#include "models/calendar/IcsImportSummary.h"

namespace nolvex {

namespace {

// Nothing is lost silently: a repeating event is one task at its first occurrence.
QString repeatingNote(int repeating) {
  if (repeating == 0) return {};
  return repeating == 1
             ? QStringLiteral("; 1 repeating event came in as its first occurrence only")
             : QStringLiteral("; %1 repeating events came in as their first occurrence only")
                   .arg(repeating);
}

// Zero counts are left out: 3 updated and 2 unreadable give "3 updated, 2 skipped". Unreadable
// events count as skipped only beside other counts.
QString countsOf(const IcsImportSummary& summary) {
  const auto skipped = summary.unreadable.size();
  const int added = summary.added;
  const int updated = summary.updated;
  const int unchanged = summary.unchanged;
  if (added == 0 && updated == 0 && unchanged == 0 && skipped == 0) {
    return QStringLiteral("No events found in that file");
  }
  QStringList parts;
  if (added != 0) parts << QStringLiteral("%1 added").arg(added);
  if (updated != 0) parts << QStringLiteral("%1 updated").arg(updated);
  if (unchanged != 0) parts << QStringLiteral("%1 unchanged").arg(unchanged);
  // The all-zero case has returned above, so skipped is at least 1 here.
  if (parts.isEmpty()) {
    return skipped == 1 ? QStringLiteral("1 event could not be read")
                        : QStringLiteral("%1 events could not be read").arg(skipped);
  }
  QString text = parts.join(QStringLiteral(", "));
  if (skipped != 0) text += QStringLiteral(", %1 skipped").arg(skipped);
  return text;
}

}  // namespace

QString IcsImportSummary::describe() const {
  return countsOf(*this) + repeatingNote(repeating);
}

}  // namespace nolvex
