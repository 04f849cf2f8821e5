#pragma once
// New page blocks: the blocks of a new page, the blank block of each kind, the built-in page
// templates and deep copies of a block tree with fresh ids.

#include <QList>
#include <QString>

#include "models/page/PageBlock.h"

namespace nolvex {

// A built-in page template offered by the add-block bar.
struct PageTemplate {
  QString name;
  QString blurb;
  std::function<QList<PageBlock>(const BlockIdGenerator&)> build;
};

// Title, a frame holding notes and checklist, canvas, board: six ids from the generator.
QList<PageBlock> defaultPageBlocks(const BlockIdGenerator& newBlockId);
// An empty block of that kind with a new UUID; charts get one empty bar, list kinds one empty
// line and a checklist one empty check.
PageBlock blankPageBlock(PageBlockKind kind);
// "Weekly planner", "Project brief" and "Meeting notes", in that order.
const QList<PageTemplate>& pageTemplates();
// A deep copy with fresh ids; a source id naming a block inside the tree follows its copy.
PageBlock duplicateBlockTree(const PageBlock& block, const BlockIdGenerator& newBlockId);

}  // namespace nolvex
