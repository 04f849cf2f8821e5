#pragma once
// What the block view shows of one task, read once from its row: state, colours, texts, ticks.

#include <QDateTime>
#include <QRgb>
#include <QString>
#include <optional>
#include <vector>

#include "data/tables/TaskBlocks.h"
#include "widgets/timeline/BlockPalette.h"

namespace nolvex {

struct BlockCheckpoint {
  double fraction;  // offset of the step's target time in the task, 0..1
  bool done;
};

struct BlockFace {
  QString id;
  QRgb color;
  BlockTone tone;
  double opacity;  // by state: completed, missed, partial and cancelled blocks are faded
  bool cancelled;
  bool showsProgress;  // neither completed nor missed
  double progress;     // 0..1: the worked share of the planned length, or the stored ratio
  std::optional<QRgb> priorityColor;
  bool habit;
  bool highFocus;
  bool grouped;
  QString title;
  std::optional<QString> icon;
  std::optional<QString> nextStep;  // the first open checklist step of a live, unstarted task
  QString rangeLabel;
  std::vector<BlockCheckpoint> checkpoints;
  // Due date of a task that is neither completed nor cancelled.
  std::optional<QDateTime> openDueAt;
  // When the seal of a sealed, completed task takes hold.
  std::optional<QDateTime> sealedFrom;

  bool pastDueAt(const QDateTime& time) const { return openDueAt && time > *openDueAt; }
  // The same face with the range label of other times, such as those a drag proposes.
  BlockFace showingRange(const QDateTime& start, const QDateTime& end) const;
  bool sealedAt(const QDateTime& time) const { return sealedFrom && time >= *sealedFrom; }
};

// Reads the row's state, priority, tags, checklist and times; unreadable lists count as empty.
BlockFace blockFaceOf(const TaskBlock& task);

}  // namespace nolvex
