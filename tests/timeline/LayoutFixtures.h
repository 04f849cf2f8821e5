#pragma once
// Lanes and tasks for the layout tests, built from the few fields the timeline reads.

#include <QString>
#include <vector>

#include "data/tables/TaskBlocks.h"
#include "data/tables/Tracks.h"
#include "models/timeline/Instant.h"

namespace nolvex::testing {

Track laneNamed(const QString& id, qint64 position);
std::vector<Track> lanes(int count);  // "lane-0", "lane-1", …

TaskBlock taskAt(const QString& id, Instant start, Instant end,
                 const QString& trackId = QStringLiteral("lane-0"),
                 const QString& state = QStringLiteral("upcoming"));

}  // namespace nolvex::testing
