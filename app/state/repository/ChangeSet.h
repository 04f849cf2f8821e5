#pragma once
// One undoable step: the rows of the touched tasks, board cards and card connections before and
// after it, with the label the undo and redo controls show.

#include <QString>
#include <optional>
#include <utility>
#include <vector>

#include "data/tables/BoardConnections.h"
#include "data/tables/BoardItems.h"
#include "data/tables/TaskBlocks.h"

namespace nolvex {

// Row id to row, in the order the rows are written back; an empty row means "no such row".
template <class Row>
using RowStates = std::vector<std::pair<QString, std::optional<Row>>>;

struct ChangeSet {
  RowStates<TaskBlock> blocksBefore;
  RowStates<TaskBlock> blocksAfter;
  RowStates<BoardItem> itemsBefore;
  RowStates<BoardItem> itemsAfter;
  // Written after the cards, so that restored cards get their connections back.
  RowStates<BoardConnection> connectionsBefore;
  RowStates<BoardConnection> connectionsAfter;
  QString label;

  // A step that changed one task row (before absent: it was created; after absent: removed).
  static ChangeSet ofBlock(const QString& id, std::optional<TaskBlock> before,
                           std::optional<TaskBlock> after, QString label);
};

}  // namespace nolvex
