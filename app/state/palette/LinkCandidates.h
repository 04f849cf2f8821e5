#pragma once
// Which tasks the block link picker offers for an empty query.

#include <QDateTime>
#include <QSet>
#include <QString>

#include "core/Result.h"
#include "data/TaskQueries.h"

namespace nolvex {

class PageStore;

inline constexpr int kLinkPickerLatest = 40;

// Of the live tasks not sealed at now (or unsealed this run), the 40 latest starts, latest first.
Result<TaskBlocks> latestLinkCandidates(PageStore& pages, const QDateTime& now,
                                        const QSet<QString>& unsealedIds);

// The candidates less the task being edited.
TaskBlocks withoutTask(TaskBlocks tasks, const QString& editedId);

}  // namespace nolvex
