#pragma once
// The vertical layout of the lanes: one equally tall band per lane, in lane order.

#include <QString>
#include <vector>

#include "data/tables/Tracks.h"

namespace nolvex {

struct TrackBand {
  Track track;
  double top;  // y of the band's top edge in the lane area
  double height;
};

struct TrackBands {
  std::vector<TrackBand> bands;
  double totalHeight = 0;

  // One band of trackHeight per lane, stacked from y = 0; a lane's height never depends on its
  // tasks.
  static TrackBands compute(const std::vector<Track>& tracks, double trackHeight);

  // The first band of that lane, or none.
  const TrackBand* bandForTrackId(const QString& id) const;
  // The band holding y; the last band above or below them all; none without bands.
  const TrackBand* bandForY(double y) const;
};

}  // namespace nolvex
