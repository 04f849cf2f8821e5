/*
 * Builds the user's sentence about an import from its counts: first what came in, then the images
 * and files that did not.
 */
#include "models/imports/ImportTally.h"

#include <QStringList>

namespace nolvex {

QString ImportTally::describe() const {
  // With no page and no table, images left behind go unmentioned, and the unreadable files alone
  // decide between the two sentences.
  if (pages == 0 && tables == 0) {
    if (unreadableFiles == 0) return QStringLiteral("nothing to import in those files.");
    return QStringLiteral("nothing came in — %1 file(s) couldn't be read.").arg(unreadableFiles);
  }
  QStringList parts;
  if (pages > 0) parts << QStringLiteral("%1 page(s)").arg(pages);
  if (tables > 0) parts << QStringLiteral("%1 table(s) with %2 row(s)").arg(tables).arg(rows);
  QString text = QStringLiteral("imported ") + parts.join(QStringLiteral(" and ")) +
                 QStringLiteral(", all unscheduled.");
  if (imagesLeftBehind > 0) {
    text +=
        QStringLiteral(" %1 image(s) stayed behind — only the text travels.").arg(imagesLeftBehind);
  }
  if (unreadableFiles > 0) {
    text += QStringLiteral(" %1 file(s) couldn't be read.").arg(unreadableFiles);
  }
  return text;
}

}  // namespace nolvex
