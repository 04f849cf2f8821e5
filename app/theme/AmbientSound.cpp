/*
 * Answers name, group, label and file questions about the ambient sounds from one constant table.
 * A sound's enum value is the index of its row, so lookups are direct, while ambientSoundFromId()
 * goes the other way by scanning the names. assetPath() builds on fileStem(), which in turn falls
 * back to the name. Table order and enum order therefore have to stay the same.
 */
#include "theme/AmbientSound.h"

#include <array>

namespace nolvex {
namespace {

// Each sound's name, group, the stem of its files (empty: its name), its asset file (a suffix
// to "audio/" and the stem, or a whole path when it holds a slash) and its label (UTF-8).
struct AmbientSoundRow {
  const char* name;
  SoundGroup group;
  const char* stem;
  const char* asset;
  const char* label;
};

// Row i describes enum value i, so a sound is added, moved or removed in both places and the size
// is adjusted with them. Too few rows would still compile and leave null pointers at the end. The
// names serve as stored ids: after renaming one, ambientSoundFromId() no longer finds the old id.
constexpr std::array<AmbientSoundRow, 28> kAmbientSoundRows{{
    {"meditation", SoundGroup::focus, "", "audio/meditation.wav", "Meditation"},
    {"calm", SoundGroup::focus, "", "audio/calm_pad.wav", "Heartbeat"},
    {"rain", SoundGroup::weather, "", ".v2.mp3", "Rain"},
    {"ocean", SoundGroup::nature, "", ".v2.mp3", "Ocean"},
    {"brown", SoundGroup::focus, "brown_noise", ".v2.mp3", "Brown noise"},
    {"fireplace", SoundGroup::nature, "", ".v2.mp3", "Burning firewood"},
    {"forest", SoundGroup::nature, "", ".v2.mp3", "Forest breeze"},
    {"nightCrickets", SoundGroup::nature, "night_crickets", ".v2.mp3", "Night owl"},
    {"cityRain", SoundGroup::weather, "city_rain", ".v2.mp3", "Midnight rain"},
    {"spaceHum", SoundGroup::focus, "space_hum", ".v2.mp3", "Starship hum"},
    {"crystalChimes", SoundGroup::focus, "crystal_chimes", ".v2.mp3", "Dreamy chimes"},
    {"summerCicadas", SoundGroup::nature, "summer_cicadas", ".v2.mp3", "Summer breeze"},
    {"springStream", SoundGroup::nature, "spring_stream", ".v2.mp3", "Spring brook"},
    {"winterWind", SoundGroup::weather, "winter_wind", ".v2.mp3", "Winter snow"},
    {"thunderstorm", SoundGroup::weather, "", ".v2.mp3", "Rain & thunder"},
    {"cafeMurmur", SoundGroup::nature, "cafe_murmur", ".v2.mp3", "Cozy café"},
    {"koiPond", SoundGroup::nature, "koi_pond", "audio/koi_pond.mp3", "Koi pond"},
    {"lofiStudy", SoundGroup::beats, "lofi_study", ".v2.wav", "Lo-Fi study beats"},
    {"lofiMidnight", SoundGroup::beats, "lofi_midnight", ".v2.wav", "Midnight Tokyo lo-fi"},
    {"lofiSakura", SoundGroup::beats, "lofi_sakura", ".v2.wav", "Sakura chillhop"},
    {"lofiPixel", SoundGroup::beats, "lofi_pixel", ".v2.wav", "Village lo-fi beats"},
    {"lofiRain", SoundGroup::beats, "lofi_rain", ".v2.wav", "Rainy window beats"},
    {"lofiDrive", SoundGroup::beats, "lofi_drive", ".v2.wav", "Night drive"},
    {"realTokyoLofi", SoundGroup::music, "real_tokyo_lofi", ".v2.mp3", "Tokyo lo-fi"},
    {"realLampLight", SoundGroup::music, "real_lamp_light", ".v2.mp3", "Lamp light"},
    {"realLofiHipHop", SoundGroup::music, "real_lofi_hiphop", ".v2.mp3", "Lo-fi hip hop"},
    {"realLofiRelax", SoundGroup::music, "real_lofi_relax", ".v2.mp3", "Slow Sunday"},
    {"realChill", SoundGroup::music, "real_chill", ".v2.mp3", "Chill vibes"},
}};

// The index is not range-checked, so the argument has to be one of the declared values.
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
    // The row's position is the enum value, which is why the index can be cast straight back.
    if (*id == QLatin1String(kAmbientSoundRows[i].name)) return static_cast<AmbientSound>(i);
  }
  return std::nullopt;
}

QString debugText(AmbientSound sound) {
  return QStringLiteral("AmbientSound.") + ambientSoundName(sound);
}

QString debugText(SoundGroup group) {
  // Listed in the order of SoundGroup, whose value is the index; a new group needs its name at the
  // same position.
  static constexpr std::array<const char*, 5> kSoundGroupNames{"focus", "weather", "nature",
                                                               "beats", "music"};
  return QStringLiteral("SoundGroup.") +
         QLatin1String(kSoundGroupNames[static_cast<std::size_t>(group)]);
}

SoundGroup group(AmbientSound sound) {
  return ambientSoundRow(sound).group;
}

QString fileStem(AmbientSound sound) {
  const AmbientSoundRow& row = ambientSoundRow(sound);
  // An empty stem is recognised by its first character being the terminator. Only sounds whose
  // files are named differently, such as brown with "brown_noise", need a stem.
  return QString::fromLatin1(*row.stem != '\0' ? row.stem : row.name);
}

QString label(AmbientSound sound) {
  // Labels hold characters beyond ASCII, such as the "é" in "Cozy café", which reading as Latin-1
  // would turn into two wrong ones.
  return QString::fromUtf8(ambientSoundRow(sound).label);
}

QString assetPath(AmbientSound sound) {
  const QString asset = QString::fromLatin1(ambientSoundRow(sound).asset);
  // A slash marks a whole path, as for koiPond with "audio/koi_pond.mp3". Otherwise the entry is a
  // suffix: brown gives "audio/" + "brown_noise" + ".v2.mp3".
  if (asset.contains(QLatin1Char('/'))) return asset;
  return QStringLiteral("audio/") + fileStem(sound) + asset;
}

}  // namespace nolvex
