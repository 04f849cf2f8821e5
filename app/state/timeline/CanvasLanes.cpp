/*
 * Streams the unarchived lanes whose shared space equals the one in view, where "none" is a value
 * to match too.
 */
#include "state/timeline/CanvasLanes.h"

#include <optional>

#include "models/task/ClanTimelines.h"
#include "state/account/SharedSpaceCells.h"
#include "state/repository/LaneCells.h"

namespace nolvex {

namespace {

std::optional<QString> spaceOf(const Track& lane) {
  if (!ClanTimelines::isShared(lane)) return std::nullopt;
  return lane.cospaceId->trimmed();
}

}  // namespace

const StreamCell<Tracks> canvasTracksProvider{
    "canvasTracksProvider",
    [](Ref& ref, Emitter<Tracks> out) {
      const bool shared = ref.watch(inClanModeProvider);
      const std::optional<QString> activeSpace = ref.watch(activeCospaceIdProvider);
      // Outside shared mode the wanted space is none even if an id is still active, so just the
      // lanes without a shared space match.
      const std::optional<QString> inView = shared ? activeSpace : std::nullopt;
      emitLanesWhere(
          ref, out, [&](const Track& lane) { return !lane.archivedAt && spaceOf(lane) == inView; });
    },
    kDropUnwatched};

}  // namespace nolvex
