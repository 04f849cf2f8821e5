#include "theme/AmbientSound.h"

#include <array>

namespace nolvex {
namespace {

constexpr std::array<const char*, 28> kSoundNames{
    "meditation",     "calm",          "rain",          "ocean",         "brown",
    "fireplace",      "forest",        "nightCrickets", "cityRain",      "spaceHum",
    "crystalChimes",  "summerCicadas", "springStream",  "winterWind",    "thunderstorm",
    "cafeMurmur",     "koiPond",       "lofiStudy",     "lofiMidnight",  "lofiSakura",
    "lofiPixel",      "lofiRain",      "lofiDrive",     "realTokyoLofi", "realLampLight",
    "realLofiHipHop", "realLofiRelax", "realChill"};

}  // namespace

QString ambientSoundName(AmbientSound sound) {
  return QString::fromLatin1(kSoundNames[static_cast<std::size_t>(sound)]);
}

std::optional<AmbientSound> ambientSoundFromId(const std::optional<QString>& id) {
  if (!id) return std::nullopt;
  for (std::size_t i = 0; i < kSoundNames.size(); ++i) {
    if (*id == QLatin1String(kSoundNames[i])) return static_cast<AmbientSound>(i);
  }
  return std::nullopt;
}

}  // namespace nolvex
