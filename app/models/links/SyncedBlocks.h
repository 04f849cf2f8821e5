#pragma once
// Synced blocks: page blocks that show another block's content in place. These stateless
// functions index the blocks that may serve as sources, offer them for picking with a one-line
// preview, and put the sources in place of synced blocks for display and export.

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <vector>

#include "data/SharedTaskList.h"
#include "data/tables/TaskBlocks.h"
#include "models/page/PageBlock.h"
#include "models/page/PageBlockHome.h"

namespace nolvex {

// Page-block id to where that block lives.
using SyncedIndex = QHash<QString, PageBlockHome>;

struct SyncedBlocks {
  static constexpr qsizetype kPreviewLength = 90;

  // Not a placement, not a table of contents, and holds no synced block at any depth.
  static bool maySource(const PageBlock& block);
  // Every block of every page of the tasks that may be a source; tasks sealed at that time are
  // left out, and of blocks sharing an id the last one met wins.
  static SyncedIndex index(const SharedTaskList& tasks, const QDateTime& now);
  // The blocks of every page of the task that may be a source, in the order index meets them,
  // whether or not the task is sealed.
  static QList<PageBlockHome> sourcesOf(const TaskBlock& task);
  // A synced block becomes a copy of its source keeping its own id and hidden flag; children of
  // other blocks are resolved in turn; a source not in the index leaves the block unchanged.
  static PageBlock resolve(const PageBlock& block, const SyncedIndex& index);
  // The task with every page that holds a synced block resolved (not stored).
  static TaskBlock resolveTask(const TaskBlock& task, const SyncedIndex& index);
  // Non-empty sources other than the block being edited whose preview or task title contains
  // the trimmed query (any case), by task title and then page.
  static QList<PageBlockHome> candidates(const SyncedIndex& index, const QString& excludedId,
                                         const QString& query);
  // "<kind label>: <texts joined by ' — '>", cut to 90 characters; the label alone for no text.
  static QString preview(const PageBlock& block);
};

}  // namespace nolvex
