#pragma once
// The texts of a task that may hold links to other tasks, in the order links are looked for.

#include <QList>
#include <QStringList>

#include "models/page/PageBlock.h"

namespace nolvex {

struct TaskBlock;

// Depth first: each block's title, body, links, check lines and table cells (row by row), each
// only when not empty, then its children's texts, before the next block.
QStringList pageBlockTexts(const QList<PageBlock>& blocks);

// The description (always, even when empty), the block texts of each page from the main page
// on, then each non-empty extra-page description in page order.
QStringList linkableTexts(const QString& description, const QList<QList<PageBlock>>& pages,
                          const QStringList& extraPageDescriptions);

// The same for a task row. A page whose stored blocks cannot be read adds no texts, and extra
// pages that cannot be read add neither pages nor descriptions.
QStringList linkableTextsOf(const TaskBlock& task);

}  // namespace nolvex
