// The music library's stored JSON: the exact form of an entry, which entries a reader keeps, and
// that one bad entry never empties the library.

#include <gtest/gtest.h>

#include <string_view>
#include <utility>
#include <vector>

#include "core/Json.h"
#include "models/sound/GeneratedTrack.h"
#include "models/sound/MusicPlayerState.h"

namespace nolvex::testing {
namespace {

// Sends generated tracks through decodeGeneratedTracks and back out through toJson to fix their
// stored text, then checks how copyWith changes the player state. kEmberEntry and ember() are one
// track as text and as a value, so a change to either needs the same change in the other.
// emberWith() alters one member of that text at a time, and the tests wrap the result in an array,
// beside intact copies where neighbours matter.
const char kEmberEntry[] =
    R"({"id":"0b8f6c3e-2d1a-4f7e-9c55-3a1e2b7d9f10","name":"Ember","seed":5,"bpm":90,)"
    R"("major":true,"seconds":96.0,"createdAt":"2026-03-05T14:07:09.123","played":0})";

// Nine values against eight members in kEmberEntry: one of the two closing zeros is never written
// to the stored text.
GeneratedTrack ember() {
  return GeneratedTrack{QStringLiteral("0b8f6c3e-2d1a-4f7e-9c55-3a1e2b7d9f10"),
                        QStringLiteral("Ember"),
                        5,
                        90,
                        true,
                        96.0,
                        QDateTime(QDate(2026, 3, 5), QTime(14, 7, 9, 123)),
                        0,
                        0};
}

// Ember's entry as text with one member's JSON text replaced (or left out when `value` is
// null); built as text, so that it may hold numbers no JSON value can.
QString emberWith(const char* key, const char* value) {
  // Same members, order and number forms as kEmberEntry, because the round-trip test compares the
  // written entry with this text character by character.
  const std::vector<std::pair<const char*, const char*>> members{
      {"id", R"("0b8f6c3e-2d1a-4f7e-9c55-3a1e2b7d9f10")"},
      {"name", R"("Ember")"},
      {"seed", "5"},
      {"bpm", "90"},
      {"major", "true"},
      {"seconds", "96.0"},
      {"createdAt", R"("2026-03-05T14:07:09.123")"},
      {"played", "0"}};
  QStringList parts;
  for (const auto& [name, text] : members) {
    // The string_view makes this compare characters; two plain `const char*` would compare
    // addresses.
    const bool replaced = std::string_view(name) == key;
    if (replaced && !value) continue;
    parts << QStringLiteral("\"%1\":%2").arg(QLatin1String(name),
                                             QLatin1String(replaced ? value : text));
  }
  return "{" + parts.join(',') + "}";
}

TEST(GeneratedTrackJson, AnEntryIsWrittenExactlyAndReadBack) {
  EXPECT_EQ(dumpJson(ember().toJson()), QString::fromLatin1(kEmberEntry));
  EXPECT_EQ(encodeGeneratedTracks({ember()}), "[" + QString::fromLatin1(kEmberEntry) + "]");
  EXPECT_EQ(decodeGeneratedTracks("[" + QString::fromLatin1(kEmberEntry) + "]"),
            QList<GeneratedTrack>{ember()});
}

TEST(GeneratedTrackJson, LengthsKeepAFractionAndTimesKeepTheirMicroseconds) {
  struct Case {
    const char* key;
    const char* stored;
    const char* written;
  };
  // A whole number of seconds gains ".0". A time is written with three decimals unless its
  // microseconds need six, so ".123000" shrinks to ".123", and a date alone becomes midnight.
  for (const Case& c : {Case{"seconds", "60", "60.0"}, Case{"seconds", "97.5", "97.5"},
                        Case{"createdAt", R"("2026-03-05T14:07:09.123456")",
                             R"("2026-03-05T14:07:09.123456")"},
                        Case{"createdAt", R"("2026-03-05T14:07:09.123000")",
                             R"("2026-03-05T14:07:09.123")"},
                        Case{"createdAt", R"("2026-03-05")", R"("2026-03-05T00:00:00.000")"}}) {
    const QList<GeneratedTrack> read = decodeGeneratedTracks("[" + emberWith(c.key, c.stored) + "]");
    // Must stop the test here, since front() on an empty list is undefined.
    ASSERT_EQ(read.size(), 1) << c.stored;
    EXPECT_EQ(dumpJson(read.front().toJson()), emberWith(c.key, c.written)) << c.stored;
  }
}

TEST(GeneratedTrackJson, AnUnreadableEntryIsDroppedWhileItsNeighboursLoad) {
  struct Case {
    const char* key;
    const char* value;
  };
  // For the seed, 5.0 is not written as an integer, 1e400 is beyond a double, and
  // 18446744073709551615 is 2^64 - 1, above the signed 64-bit maximum. February 30 has the right
  // shape but is no date.
  for (const Case& c :
       {Case{"seed", "5.0"}, Case{"seed", "1e400"}, Case{"seed", "18446744073709551615"},
        Case{"bpm", R"("90")"}, Case{"seed", nullptr}, Case{"id", R"("")"}, Case{"name", "7"},
        Case{"seconds", R"("96")"}, Case{"seconds", "1e400"}, Case{"createdAt", R"("soon")"},
        Case{"createdAt", R"("2026-02-30T10:00:00")"}, Case{"createdAt", nullptr}}) {
    // With a good entry on each side, a size of 2 means only the middle one went: 3 would mean it
    // was accepted, 1 that reading stopped at it, 0 that the whole list was lost.
    const QString text = "[" + QString::fromLatin1(kEmberEntry) + "," + emberWith(c.key, c.value) +
                         "," + QString::fromLatin1(kEmberEntry) + "]";
    EXPECT_EQ(decodeGeneratedTracks(text).size(), 2) << c.key << " " << (c.value ? c.value : "-");
  }
}

TEST(GeneratedTrackJson, LooseFieldsReadAsTheirDefaults) {
  struct Case {
    const char* key;
    const char* value;
    bool major;
    qint64 played;
  };
  // Unlike a bad seed, a bad `major` or `played` does not cost the entry. Only the JSON value true
  // counts as major, so "true" in quotes and 1 both read as false. The last case shows that a
  // proper count is kept.
  for (const Case& c : {Case{"major", R"("true")", false, 0}, Case{"major", nullptr, false, 0},
                        Case{"major", "1", false, 0}, Case{"played", nullptr, true, 0},
                        Case{"played", "1e400", true, 0}, Case{"played", "2.5", true, 0},
                        Case{"played", "3", true, 3}}) {
    const QString text = "[" + emberWith(c.key, c.value) + "," + QString::fromLatin1(kEmberEntry) +
                         "]";
    const QList<GeneratedTrack> read = decodeGeneratedTracks(text);
    ASSERT_EQ(read.size(), 2) << c.key;
    EXPECT_EQ(read[0].major, c.major) << c.key << " " << (c.value ? c.value : "-");
    EXPECT_EQ(read[0].played, c.played) << c.key << " " << (c.value ? c.value : "-");
    EXPECT_EQ(read[1], ember());
  }
}

TEST(GeneratedTrackJson, TextThatIsNoListReadsAsAnEmptyLibrary) {
  // The first case has no text at all, which differs from the empty text after it; "[1," is a list
  // cut off before its end.
  for (const std::optional<QString>& text :
       {std::optional<QString>(), std::optional<QString>(""), std::optional<QString>("{}"),
        std::optional<QString>(R"({"id":"a"})"), std::optional<QString>("[1,"),
        std::optional<QString>("null")}) {
    EXPECT_TRUE(decodeGeneratedTracks(text).isEmpty()) << text.value_or("(none)").toStdString();
  }
}

TEST(MusicPlayerStateTest, CopyWithChangesOnlyWhatItIsGiven) {
  const MusicPlayerState start;
  EXPECT_EQ(start.mode, MusicPlaybackMode::stopped);
  EXPECT_DOUBLE_EQ(start.volume, 0.16);
  const MusicPlayerState playing =
      start.copyWith({.mode = MusicPlaybackMode::single, .current = ember(), .volume = 0.5});
  EXPECT_EQ(playing.current, ember());
  EXPECT_FALSE(playing.paused);
  // A track is given together with clearCurrent, and clearing wins. Mode and volume are not named,
  // so they carry over from `playing`.
  const MusicPlayerState cleared =
      playing.copyWith({.current = ember(), .clearCurrent = true, .paused = true});
  EXPECT_EQ(cleared.current, std::nullopt);
  EXPECT_EQ(cleared.mode, MusicPlaybackMode::single);
  EXPECT_TRUE(cleared.paused);
  EXPECT_DOUBLE_EQ(cleared.volume, 0.5);
}

}  // namespace
}  // namespace nolvex::testing
