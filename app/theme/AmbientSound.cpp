#include "theme/AmbientSound.h"

#include <array>

namespace nolvex {
namespace {

// Each sound's name, group, the stem of its files (empty: its name) and its asset file (a
// suffix to "audio/" and the stem, or a whole path when it holds a slash).
struct AmbientSoundRow {
  const char* name;
  SoundGroup group;
  const char* stem;
  const char* asset;
};

constexpr std::array<AmbientSoundRow, 28> kAmbientSoundRows{{
    {"meditation", SoundGroup::focus, "", "audio/meditation.wav"},
    {"calm", SoundGroup::focus, "", "audio/calm_pad.wav"},
    {"rain", SoundGroup::weather, "", ".v2.mp3"},
    {"ocean", SoundGroup::nature, "", ".v2.mp3"},
    {"brown", SoundGroup::focus, "brown_noise", ".v2.mp3"},
    {"fireplace", SoundGroup::nature, "", ".v2.mp3"},
    {"forest", SoundGroup::nature, "", ".v2.mp3"},
    {"nightCrickets", SoundGroup::nature, "night_crickets", ".v2.mp3"},
    {"cityRain", SoundGroup::weather, "city_rain", ".v2.mp3"},
    {"spaceHum", SoundGroup::focus, "space_hum", ".v2.mp3"},
    {"crystalChimes", SoundGroup::focus, "crystal_chimes", ".v2.mp3"},
    {"summerCicadas", SoundGroup::nature, "summer_cicadas", ".v2.mp3"},
    {"springStream", SoundGroup::nature, "spring_stream", ".v2.mp3"},
    {"winterWind", SoundGroup::weather, "winter_wind", ".v2.mp3"},
    {"thunderstorm", SoundGroup::weather, "", ".v2.mp3"},
    {"cafeMurmur", SoundGroup::nature, "cafe_murmur", ".v2.mp3"},
    {"koiPond", SoundGroup::nature, "koi_pond", "audio/koi_pond.mp3"},
    {"lofiStudy", SoundGroup::beats, "lofi_study", ".v2.wav"},
    {"lofiMidnight", SoundGroup::beats, "lofi_midnight", ".v2.wav"},
    {"lofiSakura", SoundGroup::beats, "lofi_sakura", ".v2.wav"},
    {"lofiPixel", SoundGroup::beats, "lofi_pixel", ".v2.wav"},
    {"lofiRain", SoundGroup::beats, "lofi_rain", ".v2.wav"},
    {"lofiDrive", SoundGroup::beats, "lofi_drive", ".v2.wav"},
    {"realTokyoLofi", SoundGroup::music, "real_tokyo_lofi", ".v2.mp3"},
    {"realLampLight", SoundGroup::music, "real_lamp_light", ".v2.mp3"},
    {"realLofiHipHop", SoundGroup::music, "real_lofi_hiphop", ".v2.mp3"},
    {"realLofiRelax", SoundGroup::music, "real_lofi_relax", ".v2.mp3"},
    {"realChill", SoundGroup::music, "real_chill", ".v2.mp3"},
}};

const AmbientSoundRow& ambientSoundRow(AmbientSound sound) {
  return kAmbientSoundRows[static_cast<std::size_t>(sound)];
}

}  // namespace

QString ambientSoundName(AmbientSound sound) {
  return QString::fromLatin1(ambientSoundRow(sound).name);
}

std::optional<AmbientSound> ambientSoundFromId(const std::optional<QString>& id) {
  if (!id) return std::nullopt;
  for (std::size_t i = 0; i < kAmbientSoundRows.size(); ++i) {
    if (*id == QLatin1String(kAmbientSoundRows[i].name)) return static_cast<AmbientSound>(i);
  }
  return std::nullopt;
}

SoundGroup group(AmbientSound sound) {
  return ambientSoundRow(sound).group;
}

QString fileStem(AmbientSound sound) {
  const AmbientSoundRow& row = ambientSoundRow(sound);
  return QString::fromLatin1(*row.stem != '\0' ? row.stem : row.name);
}

QString assetPath(AmbientSound sound) {
  const QString asset = QString::fromLatin1(ambientSoundRow(sound).asset);
  if (asset.contains(QLatin1Char('/'))) return asset;
  return QStringLiteral("audio/") + fileStem(sound) + asset;
}

}  // namespace nolvex
