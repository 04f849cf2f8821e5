#pragma once
// Kanban cards laid out once per task and kept across rebuilds of the board, so that a write to
// one task lays out that task's card alone again. A card is laid out anew when anything it shows
// changes, or the clock, the body font or the lift of small text does.

#include <QString>
#include <QStringList>
#include <unordered_map>

#include "data/tables/TaskBlocks.h"
#include "widgets/board/KanbanCard.h"

namespace nolvex {

class KanbanCardCache {
 public:
  // The reference stays good until the task's card is laid out again or dropped.
  const KanbanCard& cardFor(const TaskBlock& task);
  // Drops the cards of tasks not among these ids.
  void keepOnly(const QStringList& ids);

 private:
  struct Entry {
    TaskBlock shown;
    KanbanCard card;
  };

  std::unordered_map<QString, Entry> entries_;
  bool twelveHour_ = false;
  QString family_;
  bool lifted_ = false;
};

}  // namespace nolvex
