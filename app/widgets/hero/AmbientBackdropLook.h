#pragma once
// The look of the user's own scene backdrop.

namespace nolvex {

struct AmbientBackdropLook {
  // The black layer over the photo or the video, so that the tiles above stay readable.
  static constexpr double kDimOpacity = 0.30;
};

}  // namespace nolvex
