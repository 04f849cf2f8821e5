#pragma once
// Which tasks the block link picker offers for an empty query.

#include <QDateTime>
#include <QSet>
#include <QString>

#include "data/TaskQueries.h"

namespace nolvex {

inline constexpr int kLinkPickerLatest = 40;

// From all live tasks by start ascending: those not sealed at now (or unsealed this run), the 40
// latest starts, latest first.
TaskBlocks latestLinkCandidates(const TaskBlocks& byStart, const QDateTime& now,
                                const QSet<QString>& unsealedIds);

// The candidates less the task being edited.
TaskBlocks withoutTask(TaskBlocks tasks, const QString& editedId);

}  // namespace nolvex
