#pragma once
// Builds the toolbar handle of the selected block of a page's block tree: the block's place and
// values, and actions that run the tree's operations on that block.

#include <optional>

#include "models/page/BlockTree.h"
#include "state/toolbar/PageBlockToolbarController.h"

namespace nolvex {

// The handle for the block at that location, read from the tree's working copy; none when the
// location is none. The actions hold the tree: the caller guards them with the tree's owner.
std::optional<PageBlockToolbarController> pageBlockHandle(
    BlockTree& tree, const std::optional<BlockLocation>& location, const OwnerToken& owner);

// One label per column of the table's padded header row: the trimmed text, or "Column <n>".
// None when the table has no rows.
std::optional<QStringList> tableSortColumns(const PageBlock& table);
// Every table block of the page in tree order, named by its trimmed title or "Untitled table".
std::vector<PageTableRef> pageTableRefs(const QList<PageBlock>& blocks);

}  // namespace nolvex
