#include "models/inspector/IconText.h"

#include <QTextBoundaryFinder>

namespace nolvex {

namespace {

// The offset at which the text's first `limit` grapheme clusters end, or -1 when it has fewer.
qsizetype iconClusterEnd(const QString& text, int limit) {
  QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
  int clusters = 0;
  while (finder.toNextBoundary() >= 0) {
    if (++clusters == limit) return finder.position();
  }
  return -1;
}

}  // namespace

int iconGraphemeCount(const QString& text) {
  QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
  int clusters = 0;
  while (finder.toNextBoundary() >= 0) ++clusters;
  return clusters;
}

QString clampIcon(const QString& text) {
  const QString trimmed = text.trimmed();
  const qsizetype end = iconClusterEnd(trimmed, kIconGraphemeLimit);
  return end < 0 ? trimmed : trimmed.left(end);
}

int iconFontSize(const QString& icon) {
  const int clusters = iconGraphemeCount(icon);
  if (clusters <= 1) return 17;
  return clusters == 2 ? 14 : 12;
}

}  // namespace nolvex
