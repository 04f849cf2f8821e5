/*
 * Joins a task title and a page number into one line of text; any page below 2 gives the bare
 * title.
 */
#include "models/page/PageBlockHome.h"

namespace nolvex {

QString PageBlockHome::where() const {
  if (page < 2) return title;
  return QStringLiteral("%1 · page %2").arg(title).arg(page);
}

}  // namespace nolvex
