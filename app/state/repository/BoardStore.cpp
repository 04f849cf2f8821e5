/*
 * Changes board cards and their connections through the database behind db_. Moving, resizing,
 * turning, locking and grouping run inside inStep: the card rows are read first, a partial row
 * made by touched is written, and the rows are read again so that the step notes what was stored
 * rather than what was asked for. The before rows must therefore be read ahead of the writes.
 * Text, colour, depth and connection changes write directly and note nothing. New and duplicated
 * cards get their place from freeSpotNear and their depth from nextZ, both worked out from the
 * board as it was before the insert.
 */
#include <algorithm>
#include <cmath>

#include "core/Ids.h"
#include "data/AppDatabase.h"
#include "models/board/BoardItemX.h"
#include "models/board/ConnectionGeometry.h"
#include "models/task/TaskBlockX.h"
#include "state/repository/BoardStore.h"
#include "state/repository/ChangeSet.h"
#include "state/repository/TaskRepository.h"

namespace nolvex {

namespace {

constexpr double kFullTurn = 6.283185307179586;
// Angles this close to either end of the turn count as unturned.
constexpr double kAngleEpsilon = 0.000001;
constexpr double kDuplicateOffset = 24;

// Keeps only success or the error. The number is dropped, so a write that reports 0 is a success
// like any other.
Status statusOf(const Result<int>& written) {
  return written ? Status::success() : Status::failure(written.error());
}

// The card's own blockId picks the board; a card without one belongs to the moodboard.
Result<BoardItems> boardOf(AppDatabase& db, const BoardItem& card) {
  return db.getBoardItems({.blockId = card.blockId});
}

// Notes in the step the card's row before and its row as stored now; a card that did not exist
// before, or no longer exists, leaves the step alone.
template <class Note>
Status noteCardChange(AppDatabase& db, const Note& note, const QString& id,
                      const std::optional<BoardItem>& before) {
  // Callers may pass an absent row straight on: an update for an unknown id then ends as a success
  // with nothing noted.
  if (!before) return Status::success();
  auto after = db.getBoardItem(id);
  if (!after) return Status::failure(after.error());
  if (!after.value()) return Status::success();
  note(id, before, *after);
  return Status::success();
}

// Notes the rows before that exist with their rows as stored now (absent when gone).
template <class Note>
Status noteCardChanges(AppDatabase& db, const Note& note, const RowStates<BoardItem>& rowsBefore) {
  for (const auto& [id, before] : rowsBefore) {
    // Ids that had no row when the step began were not changed by it, so there is nothing to
    // restore for them.
    if (!before) continue;
    auto after = db.getBoardItem(id);
    if (!after) return Status::failure(after.error());
    note(id, before, *after);
  }
  return Status::success();
}

// A card with every card of its board (itself included).
struct CardOnBoard {
  BoardItem card;
  BoardItems board;

  // Whether the depth of every other card of the board passes the test; true when it is alone.
  bool otherDepthsAll(const std::function<bool(qint64)>& test) const {
    return std::all_of(board.begin(), board.end(), [&](const BoardItem& other) {
      return other.id == card.id || test(other.z);
    });
  }
};

// None for a card id without a row.
Result<std::optional<CardOnBoard>> cardOnBoard(AppDatabase& db, const QString& id) {
  using Outcome = Result<std::optional<CardOnBoard>>;
  auto card = db.getBoardItem(id);
  if (!card) return Outcome::failure(card.error());
  if (!card.value()) return Outcome::success(std::nullopt);
  auto board = boardOf(db, **card);
  if (!board) return Outcome::failure(board.error());
  return Outcome::success(CardOnBoard{**card, std::move(board).value()});
}

// Starts a partial row that carries only the new updatedAt. Callers set just the fields they
// change, so the other columns keep their stored values. Changes to several cards share one time
// by passing the same value.
BoardItemsCompanion touched(const QDateTime& at) {
  BoardItemsCompanion fields;
  fields.updatedAt = at;
  return fields;
}

}  // namespace

double BoardStore::normalizeAngle(double angle) {
  double r = std::fmod(angle, kFullTurn);
  if (r < 0) r += kFullTurn;
  if (r < kAngleEpsilon || r > kFullTurn - kAngleEpsilon) return 0;
  return r;
}

Result<BoardItem> BoardStore::addBoardItem(QPointF position, const std::optional<QString>& blockId,
                                           BoardItemKind kind, const QString& content,
                                           const QString& label) {
  // One read of the board serves both the search for a free spot and the depth of the new card.
  auto board = db_->getBoardItems({.blockId = blockId});
  if (!board) return Result<BoardItem>::failure(board.error());
  const QSizeF size = BoardItemKindX::defaultSize(kind);
  // The position is only a wish: the stored spot can differ, so callers should take the place from
  // the returned card.
  const QPointF spot = freeSpotNear(*board, position, size);
  const QDateTime at = now();
  BoardItem card;
  card.id = newId();
  card.blockId = blockId;
  card.kind = BoardItemKindX::name(kind);
  card.content = content;
  card.label = label;
  card.x = spot.x();
  card.y = spot.y();
  card.width = size.width();
  card.height = size.height();
  card.z = nextZ(*board);
  card.createdAt = at;
  card.updatedAt = at;
  if (Status saved = db_->upsertBoardItem(card.toCompanion()); !saved) {
    return Result<BoardItem>::failure(saved.error());
  }
  // The card handed back is the one built here, not a fresh read of the row.
  return Result<BoardItem>::success(card);
}

Status BoardStore::moveBoardItem(const QString& id, QPointF position) {
  return moveBoardItems({{id, position}}, QStringLiteral("Move card"));
}

Status BoardStore::moveBoardItems(const BoardPositions& positions, const QString& label) {
  // Returns before inStep, so an empty move opens no step.
  if (positions.empty()) return Status::success();
  return inStep(label, [&](WriteStep& step) {
    const QDateTime at = now();
    RowStates<BoardItem> before;
    // All rows are read before any is written. If an id is listed twice, both entries then hold
    // its original row, not the place left by its first move; the last position listed is the one
    // that stays.
    for (const auto& [id, point] : positions) {
      auto stored = db_->getBoardItem(id);
      if (!stored) return Status::failure(stored.error());
      before.emplace_back(id, *stored);
    }
    for (const auto& [id, point] : positions) {
      BoardItemsCompanion fields = touched(at);
      fields.x = point.x();
      fields.y = point.y();
      if (auto written = db_->updateBoardItemFields(id, fields); !written) {
        return Status::failure(written.error());
      }
    }
    for (const auto& [id, row] : before) {
      auto after = db_->getBoardItem(id);
      if (!after) return Status::failure(after.error());
      // No row before and none after means an unknown id, which has no place in the step.
      if (!row && !after.value()) continue;
      noteItem(step, id, row, *after);
    }
    return Status::success();
  });
}

// Each side is raised to its minimum on its own, so a card that is too narrow but tall enough
// keeps the height asked for. The minimum comes from the kind passed in, not from the stored row,
// so the two must agree.
Status BoardStore::resizeBoardItem(const QString& id, QSizeF size, BoardItemKind kind) {
  const QSizeF smallest = BoardItemKindX::minimumSize(kind);
  const double width = std::max(size.width(), smallest.width());
  const double height = std::max(size.height(), smallest.height());
  return inStep(QStringLiteral("Resize card"), [&](WriteStep& step) {
    auto before = db_->getBoardItem(id);
    if (!before) return Status::failure(before.error());
    BoardItemsCompanion fields = touched(now());
    fields.width = width;
    fields.height = height;
    // An unturned card keeps x and y and grows or shrinks from that corner. A turned one has them
    // moved so that its centre stays: with x 100 and width 200 the centre is at 200, and a new
    // width of 100 gives x 150. The old width and height are needed here, hence the row read
    // before the write.
    if (const auto& card = before.value(); card && card->angle != 0) {
      fields.x = card->x + card->width / 2 - width / 2;
      fields.y = card->y + card->height / 2 - height / 2;
    }
    if (auto written = db_->updateBoardItemFields(id, fields); !written) {
      return Status::failure(written.error());
    }
    return noteCardChange(
        *db_, [&](const auto&... row) { noteItem(step, row...); }, id, *before);
  });
}

// The angle is absolute: it replaces the stored one and is not added to it. It is normalised
// before it is written, so the row keeps to the range that normalizeAngle gives.
Status BoardStore::rotateBoardItem(const QString& id, double angle) {
  return inStep(QStringLiteral("Rotate card"), [&](WriteStep& step) {
    auto before = db_->getBoardItem(id);
    if (!before) return Status::failure(before.error());
    BoardItemsCompanion fields = touched(now());
    fields.angle = normalizeAngle(angle);
    if (auto written = db_->updateBoardItemFields(id, fields); !written) {
      return Status::failure(written.error());
    }
    return noteCardChange(
        *db_, [&](const auto&... row) { noteItem(step, row...); }, id, *before);
  });
}

Status BoardStore::setBoardItemText(const QString& id, const std::optional<QString>& content,
                                    const std::optional<QString>& label) {
  BoardItemsCompanion fields = touched(now());
  // An absent text leaves its column alone, while an empty string is written and clears it. With
  // both absent only updatedAt changes.
  if (content) fields.content = *content;
  if (label) fields.label = *label;
  return statusOf(db_->updateBoardItemFields(id, fields));
}

Status BoardStore::setBoardItemColor(const QString& id, std::optional<quint32> color) {
  BoardItemsCompanion fields = touched(now());
  // Clearing needs an explicit null slot, as a slot left unset would keep the old colour. The
  // widening to qint64 goes by value, so a colour with its top bit set stays positive: 0xFFFFFFFF
  // is stored as 4294967295.
  fields.colorValue = color ? Slot<qint64>(static_cast<qint64>(*color)) : Slot<qint64>::null();
  return statusOf(db_->updateBoardItemFields(id, fields));
}

Status BoardStore::setBoardItemLocked(const QString& id, bool locked) {
  const QString label = locked ? QStringLiteral("Lock card") : QStringLiteral("Unlock card");
  return inStep(label, [&](WriteStep& step) {
    auto before = db_->getBoardItem(id);
    if (!before) return Status::failure(before.error());
    // An unknown card ends here, before the write, and leaves the step empty.
    if (!before.value()) return Status::success();
    BoardItemsCompanion fields = touched(now());
    fields.locked = locked;
    if (auto written = db_->updateBoardItemFields(id, fields); !written) {
      return Status::failure(written.error());
    }
    return noteCardChange(
        *db_, [&](const auto&... row) { noteItem(step, row...); }, id, *before);
  });
}

Result<std::optional<QString>> BoardStore::groupBoardItems(const QStringList& ids) {
  using Outcome = Result<std::optional<QString>>;
  // A group needs two cards; with fewer ids nothing is read or written.
  if (ids.size() < 2) return Outcome::success(std::nullopt);
  return inStep(QStringLiteral("Group cards"), [&](WriteStep& step) {
    // The cards always get a fresh group id, even when some already share one. A card that was in
    // another group leaves it, while members of that group not named here stay in it.
    const QString groupId = newId();
    const QDateTime at = now();
    RowStates<BoardItem> before;
    for (const QString& id : ids) {
      auto stored = db_->getBoardItem(id);
      if (!stored) return Outcome::failure(stored.error());
      before.emplace_back(id, *stored);
      // The absent row is kept in the list all the same, since noteCardChanges passes over it.
      if (!stored.value()) continue;
      BoardItemsCompanion fields = touched(at);
      fields.groupId = groupId;
      if (auto written = db_->updateBoardItemFields(id, fields); !written) {
        return Outcome::failure(written.error());
      }
    }
    if (Status noted = noteCardChanges(
            *db_, [&](const auto&... row) { noteItem(step, row...); }, before);
        !noted) {
      return Outcome::failure(noted.error());
    }
    return Outcome::success(groupId);
  });
}

// Works on a single board, that of the first id, so the ids must belong to cards of the same
// board. The first pass collects the groups of the named cards, the second goes through the whole
// board for the members: with A, B and C in one group, naming A alone reaches all three.
Status BoardStore::ungroupBoardItems(const QStringList& ids) {
  if (ids.isEmpty()) return Status::success();
  return inStep(QStringLiteral("Ungroup cards"), [&](WriteStep& step) {
    auto first = db_->getBoardItem(ids.first());
    if (!first) return Status::failure(first.error());
    if (!first.value()) return Status::success();
    auto board = boardOf(*db_, **first);
    if (!board) return Status::failure(board.error());
    QSet<QString> groups;
    for (const BoardItem& card : *board) {
      // An empty group id counts as no group; otherwise cards holding one would be treated as
      // members of the same group.
      if (ids.contains(card.id) && card.groupId && !card.groupId->isEmpty()) {
        groups.insert(*card.groupId);
      }
    }
    if (groups.isEmpty()) return Status::success();
    const QDateTime at = now();
    RowStates<BoardItem> before;
    for (const BoardItem& card : *board) {
      if (!card.groupId || !groups.contains(*card.groupId)) continue;
      // The board was read before the first write, so its copy of the card serves as the before
      // row without another read.
      before.emplace_back(card.id, card);
      BoardItemsCompanion fields = touched(at);
      fields.groupId = std::nullopt;
      if (auto written = db_->updateBoardItemFields(card.id, fields); !written) {
        return Status::failure(written.error());
      }
    }
    return noteCardChanges(
        *db_, [&](const auto&... row) { noteItem(step, row...); }, before);
  });
}

// The test is strict, so a tie does not count as being in front: with depths 3, 5 and 5, either
// card at 5 still gets a new depth from nextZ. A card already in front is left untouched,
// updatedAt included.
Status BoardStore::bringBoardItemToFront(const QString& id) {
  auto placed = cardOnBoard(*db_, id);
  if (!placed) return Status::failure(placed.error());
  if (!placed.value() ||
      (*placed)->otherDepthsAll([&](qint64 z) { return z < (*placed)->card.z; })) {
    return Status::success();
  }
  BoardItemsCompanion fields = touched(now());
  fields.z = nextZ((*placed)->board);
  return statusOf(db_->updateBoardItemFields(id, fields));
}

// Makes room below when there is none. With the card at 4 and others at 2 and 7, the lowest is 2
// and the card goes to 1. With the card at 5 and others at 0 and 3, the others are raised to 1 and
// 4 and the card takes 0. Adding the same amount to each of them keeps their order.
Status BoardStore::sendBoardItemToBack(const QString& id) {
  auto placed = cardOnBoard(*db_, id);
  if (!placed) return Status::failure(placed.error());
  if (!placed.value() ||
      (*placed)->otherDepthsAll([&](qint64 z) { return z > (*placed)->card.z; })) {
    return Status::success();
  }
  const BoardItems& board = (*placed)->board;
  qint64 lowest = (*placed)->card.z;
  for (const BoardItem& other : board) lowest = std::min(lowest, other.z);
  const QDateTime at = now();
  // Raising the others and lowering the card belong together: half of the change would leave the
  // depths shifted without the card behind them.
  return db_->transaction([&] {
    if (lowest <= 0) {
      for (const BoardItem& other : board) {
        // The card itself gets its depth after the loop, so it must not be raised as well.
        if (other.id == id) continue;
        BoardItemsCompanion raised = touched(at);
        raised.z = other.z + 1;
        if (auto written = db_->updateBoardItemFields(other.id, raised); !written) {
          return Status::failure(written.error());
        }
      }
    }
    BoardItemsCompanion fields = touched(at);
    fields.z = lowest <= 0 ? 0 : lowest - 1;
    return statusOf(db_->updateBoardItemFields(id, fields));
  });
}

Result<std::optional<BoardItem>> BoardStore::duplicateBoardItem(const QString& id) {
  using Outcome = Result<std::optional<BoardItem>>;
  return inStep(QStringLiteral("Duplicate card"), [&](WriteStep& step) {
    auto stored = db_->getBoardItem(id);
    if (!stored) return Outcome::failure(stored.error());
    if (!stored.value()) return Outcome::success(std::nullopt);
    const BoardItem& card = **stored;
    auto board = boardOf(*db_, card);
    if (!board) return Outcome::failure(board.error());
    // The wished place is the card's corner plus the offset, so a card at (100, 40) asks for (124,
    // 64). The board still includes the original, which therefore counts as occupied space.
    const QPointF spot = freeSpotNear(
        *board, BoardItemX::position(card) + QPointF(kDuplicateOffset, kDuplicateOffset),
        BoardItemX::size(card));
    const QDateTime at = now();
    // Starts from the whole row, so whatever is not overwritten below, such as kind, content, size
    // and angle, carries over. Connections are separate rows and are not copied.
    BoardItem copy = card;
    copy.id = newId();
    copy.x = spot.x();
    copy.y = spot.y();
    copy.z = nextZ(*board);
    copy.groupId = std::nullopt;
    // The copy of a locked card starts unlocked.
    copy.locked = false;
    copy.createdAt = at;
    copy.updatedAt = at;
    if (Status saved = db_->upsertBoardItem(copy.toCompanion()); !saved) {
      return Outcome::failure(saved.error());
    }
    // An absent row before marks the card as created by this step.
    noteItem(step, copy.id, std::nullopt, copy);
    return Outcome::success(copy);
  });
}

Status BoardStore::deleteBoardItems(const QStringList& ids) {
  const QString label = ids.size() == 1 ? QStringLiteral("Delete card")
                                        : QStringLiteral("Delete %1 cards").arg(ids.size());
  return inStep(label, [&](WriteStep& step) {
    // The connections are read once, before the first delete, because their rows are needed for
    // the step after the cards are gone.
    auto connections = db_->getBoardConnections();
    if (!connections) return Status::failure(connections.error());
    QSet<QString> noted;
    for (const QString& id : ids) {
      auto card = db_->getBoardItem(id);
      if (!card) return Status::failure(card.error());
      // Covers unknown ids and also an id listed twice, whose row is already gone the second time.
      if (!card.value()) continue;
      for (const BoardConnection& connection : *connections) {
        const bool attached = connection.fromItemId == id || connection.toItemId == id;
        // A connection between two deleted cards is met once from each end. With A joined to B and
        // both deleted, A's pass notes it and B's pass skips it, so the step holds it once.
        if (!attached || noted.contains(connection.id)) continue;
        noted.insert(connection.id);
        noteConnection(step, connection.id, connection, std::nullopt);
      }
      if (Status deleted = db_->deleteBoardItem(id); !deleted) return deleted;
      noteItem(step, id, *card, std::nullopt);
    }
    return Status::success();
  });
}

Result<std::optional<BoardConnection>> BoardStore::connectBoardItems(const QString& fromId,
                                                                     const QString& toId,
                                                                     const QString& label) {
  using Outcome = Result<std::optional<BoardConnection>>;
  if (fromId == toId) return Outcome::success(std::nullopt);
  // Both ends must exist before a connection is stored; either one missing gives none rather than
  // an error.
  for (const QString& id : {fromId, toId}) {
    auto card = db_->getBoardItem(id);
    if (!card) return Outcome::failure(card.error());
    if (!card.value()) return Outcome::success(std::nullopt);
  }
  auto connections = db_->getBoardConnections();
  if (!connections) return Outcome::failure(connections.error());
  if (connectionExists(*connections, fromId, toId)) return Outcome::success(std::nullopt);
  BoardConnection connection;
  connection.id = newId();
  connection.fromItemId = fromId;
  connection.toItemId = toId;
  connection.label = label;
  // New connections start out as bezier; setConnectionStyle changes it later.
  connection.style = BoardConnectionStyleX::name(BoardConnectionStyle::bezier);
  connection.createdAt = now();
  if (Status saved = db_->upsertBoardConnection(connection.toCompanion()); !saved) {
    return Outcome::failure(saved.error());
  }
  return Outcome::success(connection);
}

// Connection updates start from an empty partial row instead of touched, so they write no
// updatedAt.
Status BoardStore::setConnectionLabel(const QString& id, const QString& text) {
  BoardConnectionsCompanion fields;
  fields.label = text;
  return statusOf(db_->updateBoardConnectionFields(id, fields));
}

Status BoardStore::setConnectionColor(const QString& id, std::optional<quint32> color) {
  BoardConnectionsCompanion fields;
  fields.colorValue = color ? Slot<qint64>(static_cast<qint64>(*color)) : Slot<qint64>::null();
  return statusOf(db_->updateBoardConnectionFields(id, fields));
}

Status BoardStore::setConnectionStyle(const QString& id, BoardConnectionStyle style) {
  BoardConnectionsCompanion fields;
  fields.style = BoardConnectionStyleX::name(style);
  return statusOf(db_->updateBoardConnectionFields(id, fields));
}

Status BoardStore::deleteBoardConnection(const QString& id) {
  return db_->deleteBoardConnection(id);
}

Result<std::optional<TaskBlock>> BoardStore::setBoardLayout(const QString& taskId,
                                                            const BoardLayout& layout) {
  return mutate(
      taskId,
      [&](const TaskBlock& row) {
        TaskBlock copy = row;
        // The whole stored layout is replaced, so the caller must pass one that still holds the
        // artboards to be kept.
        copy.boardFrameJson = layout.encode();
        copy.updatedAt = now();
        return copy;
      },
      QStringLiteral("Board pages"));
}

// Reads the stored layout, swaps in the frame and hands the result to setBoardLayout, so the rest
// of the layout is written back as it was read.
Result<std::optional<TaskBlock>> BoardStore::setBoardFrame(const QString& taskId,
                                                           const ContentFrame& frame) {
  using Outcome = Result<std::optional<TaskBlock>>;
  auto stored = db_->getBlock(taskId);
  if (!stored) return Outcome::failure(stored.error());
  if (!stored.value()) return Outcome::success(std::nullopt);
  auto layout = TaskBlockX::storedBoardLayout(**stored);
  if (!layout) return Outcome::failure(layout.error());
  return setBoardLayout(taskId, layout->copyWith({.frame = frame}));
}

DatabaseWatch BoardStore::watchBoardItems(const std::optional<QString>& blockId,
                                          WatchReceiver<BoardItems> receiver) {
  return db_->watchBoardItems(blockId, std::move(receiver));
}

DatabaseWatch BoardStore::watchBoardConnections(WatchReceiver<BoardConnections> receiver) {
  return db_->watchBoardConnections(std::move(receiver));
}

DatabaseWatch BoardStore::watchBoardConnectionsOn(const std::optional<QString>& blockId,
                                                  WatchReceiver<BoardConnections> receiver) {
  return db_->watchBoardConnectionsOn(blockId, std::move(receiver));
}

}  // namespace nolvex
