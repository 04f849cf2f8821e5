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

// The groups under which the pickers list the sounds, in their order.
enum class SoundGroup { focus, weather, nature, beats, music };

QString ambientSoundName(AmbientSound sound);
// The sound whose name equals the id exactly (case matters); none otherwise.
std::optional<AmbientSound> ambientSoundFromId(const std::optional<QString>& id);

// The text form for diagnostics: the enum's name, a dot and the value's ("AmbientSound.rain").
QString debugText(AmbientSound sound);
QString debugText(SoundGroup group);

SoundGroup group(AmbientSound sound);
// The name the pickers and answers show ("Brown noise", "Cozy café").
QString label(AmbientSound sound);
// The stem that names the sound's files ("brown_noise" for brown, the value's name for rain).
QString fileStem(AmbientSound sound);
// The sound's file in the asset bundle, relative to its "assets/" folder ("audio/rain.v2.mp3").
QString assetPath(AmbientSound sound);

}  // namespace nolvex
