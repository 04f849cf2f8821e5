#pragma once
// The boards of the repository: moodboard and task-board cards and their connections.

#include <QPointF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <optional>

#include "data/BoardConnectionQueries.h"
#include "data/BoardItemQueries.h"
#include "data/DatabaseWatch.h"
#include "data/WatchReceiver.h"
#include "models/board/BoardConnectionStyle.h"
#include "models/board/BoardItemKind.h"
#include "models/board/BoardLayout.h"
#include "models/board/BoardPlacement.h"
#include "state/repository/StoreBase.h"

namespace nolvex {

class BoardStore : private StoreBase {
 public:
  BoardStore(std::shared_ptr<RepositoryCore> core, TaskRepository& repository)
      : StoreBase(std::move(core), repository) {}

  // ============ Boards and moodboards (BoardStore.cpp) ============
  // Cards and connections of the moodboard (no task id) and of task boards. Moving, resizing,
  // turning, locking, grouping, duplicating and deleting cards record undo steps; the rest not.
  // An unknown card or connection id changes nothing and is no error.

  // A new card of the kind's size at the free spot nearest the position, in front of the board.
  Result<BoardItem> addBoardItem(QPointF position, const std::optional<QString>& blockId,
                                 BoardItemKind kind, const QString& content = {},
                                 const QString& label = {});
  Status moveBoardItem(const QString& id, QPointF position);
  // All moves in one step under the caller's label ("Nudge card", "Align left", ...).
  Status moveBoardItems(const BoardPositions& positions, const QString& label);
  // Never below the smallest size of the kind given; a turned card keeps its centre.
  Status resizeBoardItem(const QString& id, QSizeF size, BoardItemKind kind);
  Status rotateBoardItem(const QString& id, double angle);
  // The angle in [0, 2π); within 0.000001 of a full turn it is 0.
  static double normalizeAngle(double angle);
  // Writes each text given, untrimmed.
  Status setBoardItemText(const QString& id, const std::optional<QString>& content,
                          const std::optional<QString>& label);
  // None clears the colour back to the kind's own.
  Status setBoardItemColor(const QString& id, std::optional<quint32> color);
  Status setBoardItemLocked(const QString& id, bool locked);
  // The new group of the cards, or none for fewer than two ids.
  Result<std::optional<QString>> groupBoardItems(const QStringList& ids);
  // Dissolves every group one of the cards belongs to, members not named included.
  Status ungroupBoardItems(const QStringList& ids);
  Status bringBoardItemToFront(const QString& id);
  // Depth 0 at the lowest; never a negative depth.
  Status sendBoardItemToBack(const QString& id);
  // A copy 24 pixels right and down (or further along when taken), in front, ungrouped.
  Result<std::optional<BoardItem>> duplicateBoardItem(const QString& id);
  // Deletes the cards with their connections as one undoable step ("Delete card", or "Delete "
  // and the count and " cards").
  Status deleteBoardItems(const QStringList& ids);
  Status deleteBoardItem(const QString& id) { return deleteBoardItems({id}); }
  // None for a card joined to itself, a pair already joined either way, or a missing card.
  Result<std::optional<BoardConnection>> connectBoardItems(const QString& fromId,
                                                           const QString& toId,
                                                           const QString& label = {});
  Status setConnectionLabel(const QString& id, const QString& text);
  Status setConnectionColor(const QString& id, std::optional<quint32> color);
  Status setConnectionStyle(const QString& id, BoardConnectionStyle style);
  Status deleteBoardConnection(const QString& id);
  // The task's board layout ("Board pages"); nothing for an unknown task.
  Result<std::optional<TaskBlock>> setBoardLayout(const QString& taskId, const BoardLayout& layout);
  // Replaces only the frame of the task's board layout ("Board pages"); a stored layout that
  // cannot be read is an error, so its artboards are never lost.
  Result<std::optional<TaskBlock>> setBoardFrame(const QString& taskId, const ContentFrame& frame);
  [[nodiscard]] DatabaseWatch watchBoardItems(const std::optional<QString>& blockId,
                                              WatchReceiver<BoardItems> receiver);
  [[nodiscard]] DatabaseWatch watchBoardConnections(WatchReceiver<BoardConnections> receiver);
  // The connections between two cards of one board (none: the moodboard), each time they change.
  [[nodiscard]] DatabaseWatch watchBoardConnectionsOn(const std::optional<QString>& blockId,
                                                      WatchReceiver<BoardConnections> receiver);

  // ============ Reads (BoardStoreReads.cpp) ============

  // The card of that id on any board, none when there is no such card.
  Result<std::optional<BoardItem>> boardItem(const QString& id);
  // The cards of one board (none: the moodboard), by depth.
  Result<BoardItems> boardItems(const std::optional<QString>& blockId);
  // Every connection of every board, in stored order.
  Result<BoardConnections> boardConnections();
  // The connections between two cards of one board (none: the moodboard), in stored order.
  Result<BoardConnections> boardConnectionsOn(const std::optional<QString>& blockId);

 private:
};

}  // namespace nolvex
