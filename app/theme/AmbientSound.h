#pragma once
// The ambient sounds, stored by value name; theme packs name the one they suggest.

#include <QString>
#include <optional>

namespace nolvex {

enum class AmbientSound {
  meditation,
  calm,
  rain,
  ocean,
  brown,
  fireplace,
  forest,
  nightCrickets,
  cityRain,
  spaceHum,
  crystalChimes,
  summerCicadas,
  springStream,
  winterWind,
  thunderstorm,
  cafeMurmur,
  koiPond,
  lofiStudy,
  lofiMidnight,
  lofiSakura,
  lofiPixel,
  lofiRain,
  lofiDrive,
  realTokyoLofi,
  realLampLight,
  realLofiHipHop,
  realLofiRelax,
  realChill,
};

QString ambientSoundName(AmbientSound sound);
// The sound whose name equals the id exactly (case matters); none otherwise.
std::optional<AmbientSound> ambientSoundFromId(const std::optional<QString>& id);

}  // namespace nolvex
