#pragma once
// The outline of a page: its heading and subtitle blocks with their levels.

#include <QList>
#include <QString>

#include "models/page/PageBlock.h"

namespace nolvex {

struct PageHeading {
  QString blockId;
  // The heading's trimmed title.
  QString text;
  // 0 for the top level.
  int level = 0;
};

// Headings at depth, subtitles at depth + 1; children are searched one level deeper.
QList<PageHeading> pageHeadings(const QList<PageBlock>& blocks, int depth = 0);

}  // namespace nolvex
