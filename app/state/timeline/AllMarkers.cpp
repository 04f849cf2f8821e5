/*
 * Binds the cell to the marker store's watchOccasions, so the list follows what that watch
 * delivers.
 */
#include "state/timeline/AllMarkers.h"

#include "state/repository/MarkerStore.h"
#include "state/repository/RepositoryFeeds.h"

namespace nolvex {

const StreamCell<Markers> allMarkersProvider{
    "allMarkersProvider", watching(&MarkerStore::watchOccasions), kDropUnwatched};

}  // namespace nolvex
