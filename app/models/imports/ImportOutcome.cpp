/*
 * Turns the counts of one import into the sentence shown to the user, naming just the counts that
 * are not zero and putting the media note last.
 */
#include "models/imports/ImportOutcome.h"

#include <QStringList>

namespace nolvex {

QString ImportOutcome::describe() const {
  // Skipped entries alone still give a sentence: 0, 0 and 2 read "2 skipped".
  if (added + updated == 0 && skipped == 0) {
    return QStringLiteral("Nothing to import — the file held no tasks.");
  }
  QStringList parts;
  if (added != 0) parts << QStringLiteral("%1 added").arg(added);
  if (updated != 0) parts << QStringLiteral("%1 updated").arg(updated);
  if (skipped != 0) parts << QStringLiteral("%1 skipped").arg(skipped);
  QString text = parts.join(QStringLiteral(", "));
  if (lostMedia >= 1) {
    text += QStringLiteral(". %1 had a voice note or drawing that a JSON export can't carry.")
                .arg(lostMedia);
  }
  return text;
}

}  // namespace nolvex
