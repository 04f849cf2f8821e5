#pragma once
// Builds small block trees from outlines and records what a block tree asks of its section.

#include <QList>
#include <QString>
#include <memory>
#include <vector>

#include "models/page/BlockTree.h"

namespace nolvex::testing {

// Ids "n1", "n2", … in order.
BlockIdGenerator counterIds();

// A block of that kind with that id and children.
PageBlock blockOf(const QString& id, PageBlockKind kind = PageBlockKind::text,
                  QList<PageBlock> children = {});
PageBlock frameOf(const QString& id, QList<PageBlock> children = {});

// "a b[c d] e": ids in order, a frame's or toggle's children in brackets.
QString outline(const QList<PageBlock>& blocks);

// What the tree asked for, in order: stores, part removals and redraws.
struct TreeCalls {
  std::vector<QList<PageBlock>> stored;
  std::vector<PageBlockKind> partsRemoved;
  // "store", "part", "redraw" in the order they came.
  QStringList order;
  int redraws = 0;
};

// A tree over blocks whose hooks record into calls.
std::unique_ptr<BlockTree> recordedTree(QList<PageBlock> blocks, TreeCalls& calls);

}  // namespace nolvex::testing
