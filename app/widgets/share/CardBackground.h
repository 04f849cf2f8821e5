#pragma once
// What a share or recap card is drawn over: a luxe design, the theme's gradient, a pattern,
// glass, the dusk, a photo or nothing.

#include <QString>
#include <cstdint>
#include <optional>
#include <variant>

namespace nolvex {

struct AmbientBackground;

struct CardLuxeBackground {
  int index = 0;
  std::int64_t seed = 0;
  // The following design (the twelfth wraps to the first) with the seed grown by the golden
  // ratio constant, unmasked.
  CardLuxeBackground next() const;
  bool operator==(const CardLuxeBackground&) const = default;
};

struct CardGradientBackground {
  bool operator==(const CardGradientBackground&) const = default;
};

struct CardPatternBackground {
  std::int64_t seed = 0;
  bool operator==(const CardPatternBackground&) const = default;
};

struct CardGlassBackground {
  std::int64_t seed = 0;
  bool operator==(const CardGlassBackground&) const = default;
};

struct CardJapanBackground {
  bool operator==(const CardJapanBackground&) const = default;
};

struct CardPhotoBackground {
  QString path;
  // The still of the ambient scene, shown enlarged and blurred.
  bool fromScene = false;
  bool operator==(const CardPhotoBackground&) const = default;
};

struct CardTransparentBackground {
  bool operator==(const CardTransparentBackground&) const = default;
};

using CardBackground =
    std::variant<CardLuxeBackground, CardGradientBackground, CardPatternBackground,
                 CardGlassBackground, CardJapanBackground, CardPhotoBackground,
                 CardTransparentBackground>;

// The background a sheet opens on: the ambient scene's still, else the first luxe design.
CardBackground defaultCardBackground(const std::optional<AmbientBackground>& scene);

// A fresh seed from the current time in microseconds, masked to 31 bits; never the same twice
// in one run, however quickly it is asked for.
std::int64_t randomPatternSeed();

// Whether card figures need their drop shadow over it: a photo or nothing at all behind them.
bool cardBackgroundLifts(const CardBackground& background);

// The line under the picker naming what the background is.
QString cardBackgroundCaption(const CardBackground& background);

}  // namespace nolvex
