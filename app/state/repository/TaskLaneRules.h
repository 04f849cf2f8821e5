#pragma once
// The rules the lane and move stores share when they look for room on a lane; internal to the
// repository, included by no caller.

#include <QDateTime>
#include <QSet>
#include <QString>

#include "data/TaskQueries.h"
#include "data/TrackQueries.h"

namespace nolvex {

// The lanes tried for a placement: the wanted lane's space, not archived, by position, rotated so
// that the wanted lane comes first.
Tracks laneOrder(const Tracks& lanes, const QString& wantedId);
// Whether a scheduled task on the lane (not ignored) overlaps [start, end) strictly.
bool laneBusy(const LaneSpans& tasks, const QString& trackId, const QDateTime& start,
              const QDateTime& end, const QSet<QString>& ignoring = {});

}  // namespace nolvex
