// The ambient sounds' names, labels and text forms, and which files play as audio.

#include <gtest/gtest.h>

#include "theme/AmbientSound.h"
#include "theme/MediaFileKinds.h"

namespace nolvex {
namespace {

// Pins the tables that tie each ambient sound to its stored id, its visible label and its debug
// text, and the rule that sorts files into audio and the rest. The sound table is walked by index
// and cast to the enum, so the rows must stand in enum order. Ids go both ways, through
// ambientSoundName and ambientSoundFromId.
TEST(AmbientSoundLabels, EverySoundInOrderWithItsNameAndLabel) {
  const struct {
    const char* name;
    const char* label;
  } rows[] = {
      {"meditation", "Meditation"},        {"calm", "Heartbeat"},
      {"rain", "Rain"},                    {"ocean", "Ocean"},
      {"brown", "Brown noise"},            {"fireplace", "Burning firewood"},
      {"forest", "Forest breeze"},         {"nightCrickets", "Night owl"},
      {"cityRain", "Midnight rain"},       {"spaceHum", "Starship hum"},
      {"crystalChimes", "Dreamy chimes"},  {"summerCicadas", "Summer breeze"},
      {"springStream", "Spring brook"},    {"winterWind", "Winter snow"},
      {"thunderstorm", "Rain & thunder"},  {"cafeMurmur", "Cozy café"},
      {"koiPond", "Koi pond"},             {"lofiStudy", "Lo-Fi study beats"},
      {"lofiMidnight", "Midnight Tokyo lo-fi"}, {"lofiSakura", "Sakura chillhop"},
      {"lofiPixel", "Village lo-fi beats"}, {"lofiRain", "Rainy window beats"},
      {"lofiDrive", "Night drive"},        {"realTokyoLofi", "Tokyo lo-fi"},
      {"realLampLight", "Lamp light"},     {"realLofiHipHop", "Lo-fi hip hop"},
      {"realLofiRelax", "Slow Sunday"},    {"realChill", "Chill vibes"},
  };
  // Checked before the loop, so a row added or lost here is reported by count rather than as a run
  // of shifted names.
  ASSERT_EQ(std::size(rows), 28u);
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    const auto sound = static_cast<AmbientSound>(i);
    const QString name = QString::fromLatin1(rows[i].name);
    SCOPED_TRACE(rows[i].name);
    EXPECT_EQ(ambientSoundName(sound), name);
    EXPECT_EQ(ambientSoundFromId(name), sound);
    // Labels are read as UTF-8 because "Cozy café" is not plain ASCII.
    EXPECT_EQ(label(sound), QString::fromUtf8(rows[i].label));
    EXPECT_EQ(debugText(sound), QStringLiteral("AmbientSound.") + name);
  }
}

TEST(AmbientSoundLabels, IdsMatchExactlyAndGroupsHaveATextForm) {
  EXPECT_EQ(ambientSoundFromId(QStringLiteral("koiPond")), AmbientSound::koiPond);
  // Wrong case, an empty string, a trailing space and no id at all: nothing is trimmed or folded
  // before the match.
  for (const std::optional<QString>& id :
       {std::optional<QString>(QStringLiteral("Rain")), std::optional<QString>(QString()),
        std::optional<QString>(QStringLiteral("rain ")), std::optional<QString>()}) {
    EXPECT_FALSE(ambientSoundFromId(id)) << id.value_or(QStringLiteral("<none>")).toStdString();
  }
  EXPECT_EQ(debugText(AmbientSound::rain), QStringLiteral("AmbientSound.rain"));
  EXPECT_EQ(debugText(SoundGroup::beats), QStringLiteral("SoundGroup.beats"));
  EXPECT_EQ(debugText(SoundGroup::music), QStringLiteral("SoundGroup.music"));
}

TEST(MediaFileKinds, AudioGoesByTheFileNamesOwnExtension) {
  // Only the last extension of the last path segment counts, in either case. So "dir.mp3/file" has
  // none, "archive.mp3.zip" is a zip, and "trailing." ends in an empty one.
  const struct {
    const char* path;
    bool audio;
  } cases[] = {
      {"Song.MP3", true},          {"/home/me/a.m4a", true},  {"x.flac", true},
      {"voice.Wma", true},         {"clip.mp4", false},       {"clip.mov", false},
      {"README", false},           {"dir.mp3/file", false},   {"/a.b/noext", false},
      {"archive.mp3.zip", false},  {"", false},               {"trailing.", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(isPlayableAudio(QString::fromUtf8(c.path)), c.audio) << c.path;
  }
  // Six video and seven audio extensions, the 13 that the file picker offers.
  EXPECT_EQ(mediaVideoExtensions().size() + mediaAudioExtensions().size(), 13);
}

}  // namespace
}  // namespace nolvex
