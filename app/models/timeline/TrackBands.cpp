/*
 * Stacks the lanes into bands and finds a band again by lane id or by y with a linear scan; the
 * pointers returned point into bands.
 */
#include "models/timeline/TrackBands.h"

namespace nolvex {

TrackBands TrackBands::compute(const std::vector<Track>& tracks, double trackHeight) {
  TrackBands result;
  result.bands.reserve(tracks.size());
  for (const Track& track : tracks) {
    // totalHeight still sums only the earlier bands, so it is this top: height 40 gives 0, 40, 80.
    result.bands.push_back({track, result.totalHeight, trackHeight});
    result.totalHeight += trackHeight;
  }
  return result;
}

const TrackBand* TrackBands::bandForTrackId(const QString& id) const {
  for (const TrackBand& band : bands) {
    if (band.track.id == id) return &band;
  }
  return nullptr;
}

const TrackBand* TrackBands::bandForY(double y) const {
  for (const TrackBand& band : bands) {
    // A shared edge belongs to the lower band.
    if (band.top <= y && y < band.top + band.height) return &band;
  }
  return bands.empty() ? nullptr : &bands.back();
}

}  // namespace nolvex
