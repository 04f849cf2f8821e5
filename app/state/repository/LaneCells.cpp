/*
 * Feeds the lane cells: one watches the stored lanes, the other filters that cell's value through
 * emitLanesWhere and so follows its changes.
 */
#include "state/repository/LaneCells.h"

#include "models/task/ClanTimelines.h"
#include "state/repository/RepositoryFeeds.h"
#include "state/repository/TaskStore.h"

namespace nolvex {

void emitLanesWhere(Ref& ref, Emitter<Tracks> out, const std::function<bool(const Track&)>& keep) {
  const auto& lanes = ref.watch(tracksProvider);
  // Unknown lanes emit nothing, which differs from the empty list emitted when keep refuses every
  // lane.
  if (!lanes.hasValue()) return;
  Tracks kept;
  for (const Track& lane : lanes.value()) {
    if (keep(lane)) kept.push_back(lane);
  }
  out.value(std::move(kept));
}

const StreamCell<Tracks> tracksProvider{"tracksProvider", watching(&TaskStore::watchTracks),
                                        kDropUnwatched};

const StreamCell<Tracks> personalTracksProvider{
    "personalTracksProvider",
    [](Ref& ref, Emitter<Tracks> out) {
      emitLanesWhere(ref, out, [](const Track& lane) { return !ClanTimelines::isShared(lane); });
    },
    kDropUnwatched};

}  // namespace nolvex
