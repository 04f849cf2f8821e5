#include "state/repository/LaneCells.h"

#include "models/task/ClanTimelines.h"
#include "state/account/SharedSpaceCells.h"
#include "state/repository/RepositoryFeeds.h"

namespace nolvex {

namespace {

// The lanes that pass the test, in order; nothing while the lanes are not known.
template <class Keep>
void filteredLanes(Ref& ref, Emitter<Tracks> out, Keep keep) {
  const auto& lanes = ref.watch(tracksProvider);
  if (!lanes.hasValue()) return;
  Tracks kept;
  for (const Track& lane : lanes.value()) {
    if (keep(lane)) kept.push_back(lane);
  }
  out.value(std::move(kept));
}

std::optional<QString> spaceOf(const Track& lane) {
  if (!ClanTimelines::isShared(lane)) return std::nullopt;
  return lane.cospaceId->trimmed();
}

}  // namespace

const StreamCell<Tracks> tracksProvider{"tracksProvider", watching(&TaskRepository::watchTracks),
                                        kDropUnwatched};

const StreamCell<Tracks> personalTracksProvider{
    "personalTracksProvider",
    [](Ref& ref, Emitter<Tracks> out) {
      filteredLanes(ref, out, [](const Track& lane) { return !ClanTimelines::isShared(lane); });
    },
    kDropUnwatched};

const StreamCell<Tracks> canvasTracksProvider{
    "canvasTracksProvider",
    [](Ref& ref, Emitter<Tracks> out) {
      const bool shared = ref.watch(inClanModeProvider);
      const std::optional<QString> activeSpace = ref.watch(activeCospaceIdProvider);
      const std::optional<QString> inView = shared ? activeSpace : std::nullopt;
      filteredLanes(ref, out,
                    [&](const Track& lane) { return !lane.archivedAt && spaceOf(lane) == inView; });
    },
    kDropUnwatched};

}  // namespace nolvex
