#pragma once
// A container with a repository over a fresh database, and helpers to lay out board cards.

#include <QPointF>
#include <optional>

#include "models/board/BoardItemKind.h"
#include "state/repository/BoardStore.h"
#include "state/repository/TaskRepository.h"
#include "state/repository/UndoManager.h"
#include "support/AppFixture.h"

namespace nolvex::testing {

class BoardFixture : public AppFixture {
 protected:
  TaskRepository& repo() { return *container().read(taskRepositoryProvider); }
  BoardStore& boards() { return repo().boards(); }
  UndoManager& undo() { return container().read(undoManagerProvider); }

  BoardItem card(QPointF at, std::optional<QString> blockId = std::nullopt,
                 BoardItemKind kind = BoardItemKind::note) {
    auto added = boards().addBoardItem(at, blockId, kind);
    EXPECT_TRUE(added) << added.error().toStdString();
    return added.valueOr({});
  }
  std::optional<BoardItem> stored(const QString& id) {
    auto row = boards().boardItem(id);
    EXPECT_TRUE(row);
    return row ? *row : std::nullopt;
  }
};

}  // namespace nolvex::testing
