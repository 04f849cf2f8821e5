#pragma once
// The reads, live query and writes over board_connections (arrows between board cards), as members
// of AppDatabase.

#include <QString>
#include <optional>
#include <vector>

#include "core/Result.h"
#include "data/DatabaseWatch.h"
#include "data/WatchReceiver.h"
#include "data/tables/BoardConnections.h"

namespace nolvex {

class AppDatabase;

using BoardConnections = std::vector<BoardConnection>;

class BoardConnectionQueries {
 public:
  // Every connection of every board, in stored order.
  Result<BoardConnections> getBoardConnections();
  [[nodiscard]] DatabaseWatch watchBoardConnections(WatchReceiver<BoardConnections> receiver);
  // The connections between two cards of one board (none: the moodboard), in stored order.
  Result<BoardConnections> getBoardConnectionsOn(const std::optional<QString>& blockId);
  [[nodiscard]] DatabaseWatch watchBoardConnectionsOn(const std::optional<QString>& blockId,
                                                      WatchReceiver<BoardConnections> receiver);
  Status upsertBoardConnection(const BoardConnectionsCompanion& row);
  // Sets the present columns of that connection; the number of rows changed.
  Result<int> updateBoardConnectionFields(const QString& id,
                                          const BoardConnectionsCompanion& fields);
  // Deletes the connection and leaves a tombstone for cloud sync.
  Status deleteBoardConnection(const QString& id);

 protected:
  BoardConnectionQueries() = default;
  ~BoardConnectionQueries() = default;

 private:
  AppDatabase& db();
};

}  // namespace nolvex
