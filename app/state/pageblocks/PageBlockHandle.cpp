/*
 * Turns the selected block into a toolbar handle: a snapshot of its values plus actions that work
 * on the tree later. An action finds its block by id when it runs, not through the reference read
 * here. Fields that suit only some kinds of block, or only nested ones, are left unset for the
 * others. Two helpers supply the column labels for sorting a table and the list of tables a chart
 * can draw from.
 */
#include "state/pageblocks/PageBlockHandle.h"

#include "models/page/PageTable.h"

namespace nolvex {

std::optional<QStringList> tableSortColumns(const PageBlock& table) {
  const PageTable grid = table.normalizedCells();
  if (grid.isEmpty()) return std::nullopt;
  QStringList labels;
  for (qsizetype i = 0; i < grid.first().size(); ++i) {
    // A header row of " Name " and a blank cell gives "Name" and "Column 2": the index counts from
    // 0, the label from 1.
    const QString text = grid.first().at(i).trimmed();
    labels.append(text.isEmpty() ? QStringLiteral("Column %1").arg(i + 1) : text);
  }
  return labels;
}

std::vector<PageTableRef> pageTableRefs(const QList<PageBlock>& blocks) {
  std::vector<PageTableRef> tables;
  for (const PageBlock& top : blocks) {
    for (const PageBlock& block : top.descendants()) {
      if (block.kind != PageBlockKind::table) continue;
      const QString name = block.title.trimmed();
      tables.push_back({block.id, name.isEmpty() ? QStringLiteral("Untitled table") : name});
    }
  }
  return tables;
}

std::optional<PageBlockToolbarController> pageBlockHandle(
    BlockTree& tree, const std::optional<BlockLocation>& location, const OwnerToken& owner) {
  if (!location) return std::nullopt;
  const PageBlock& block = location->block();
  // Copied because the actions outlive this call, while the block reference may not survive the
  // next change to the tree.
  const QString id = block.id;
  BlockTree* const t = &tree;
  // The change function receives the block as it is when the action runs, so a toggle flips the
  // current value and not the one copied into the handle.
  const auto change = [t, id](BlockTree::BlockChange fn) { t->changeBlock(id, fn); };

  PageBlockToolbarController handle;
  handle.owner = owner;
  handle.kind = block.kind;
  // Among three siblings, index 0 can only move down, index 2 only up, and index 1 both ways; an
  // only child can do neither.
  handle.canMoveUp = location->index > 0;
  handle.canMoveDown = location->index < location->siblings.size() - 1;
  handle.hidden = block.hidden;
  handle.moveUp = [t, id] { t->move(id, -1); };
  handle.moveDown = [t, id] { t->move(id, +1); };
  handle.toggleHidden = [change] {
    change([](const PageBlock& b) { return b.copyWith({.hidden = !b.hidden}); });
  };
  handle.deleteBlock = [t, id] {
    // The selection is cleared first, so it never points at a block that is already removed.
    t->select(std::nullopt);
    t->remove(id);
  };
  handle.duplicateBlock = [t, id] { t->duplicate(id); };
  handle.deselect = [t] { t->select(std::nullopt); };
  if (block.kind == PageBlockKind::frame) {
    handle.frame = block.frame;
    handle.setFrame = [change](const PageFrame& frame) {
      change([frame](const PageBlock& b) { return b.copyWith({.frame = frame}); });
    };
  }
  // Growing is offered only to a block inside a parent; at the top level both fields stay unset.
  if (location->parentId) {
    handle.grow = block.grow;
    handle.toggleGrow = [change] {
      change([](const PageBlock& b) { return b.copyWith({.grow = !b.grow}); });
    };
  }
  if (block.kind == PageBlockKind::image) {
    handle.image = block.image;
    handle.setImage = [change](const PageImage& image) {
      change([image](const PageBlock& b) { return b.copyWith({.image = image}); });
    };
  }
  if (block.kind == PageBlockKind::table) {
    handle.totals = block.totals;
    handle.toggleTotals = [change] {
      change([](const PageBlock& b) { return b.copyWith({.totals = !b.totals}); });
    };
    // None for a table without rows, while the sort action is set all the same.
    handle.columns = tableSortColumns(block);
    handle.sortRows = [change](int column, bool ascending) {
      change([column, ascending](const PageBlock& b) {
        return b.copyWith({.cells = sortTableRows(b.normalizedCells(), column, ascending)});
      });
    };
  }
  if (block.kind == PageBlockKind::question) {
    handle.questionType = block.question;
    handle.setQuestionType = [change](QuestionType type) {
      change([type](const PageBlock& b) { return b.copyWith({.question = type}); });
    };
  }
  if (PageBlockKindX::isChart(block.kind)) {
    // Collected from the whole page when the handle is built, so a table added or renamed later
    // appears only in a newly built handle.
    handle.tables = pageTableRefs(tree.blocks());
    handle.sourceId = block.sourceId;
    handle.setSource = [change](const QString& tableId) {
      change([tableId](const PageBlock& b) { return b.copyWith({.sourceId = tableId}); });
    };
  }
  if (block.kind == PageBlockKind::spacer) {
    handle.space = block.space;
    handle.setSpace = [change](double space) {
      change([space](const PageBlock& b) { return b.copyWith({.space = space}); });
    };
  }
  handle.wrapInGroup = [t, id] { t->wrapInGroup(id); };
  // Checked once, when the handle is built; an unset action tells the toolbar that the move is not
  // possible.
  if (tree.canMoveIntoGroupAbove(id)) {
    handle.moveIntoGroupAbove = [t, id] { t->moveIntoGroupAbove(id); };
  }
  return handle;
}

}  // namespace nolvex
