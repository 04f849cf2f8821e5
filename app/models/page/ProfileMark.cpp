/*
 * Cuts the trimmed text at a grapheme boundary instead of a count of UTF-16 units, so joined emoji
 * are not split.
 */
#include "models/page/ProfileMark.h"

#include <QTextBoundaryFinder>

namespace nolvex {

QString tidyProfileMark(const QString& text) {
  const QString trimmed = text.trimmed();
  QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, trimmed);
  int clusters = 0;
  while (finder.toNextBoundary() >= 0) {
    if (++clusters == kProfileMarkGraphemes) return trimmed.left(finder.position());
  }
  return trimmed;
}

}  // namespace nolvex
