/*
 * Pins down how the companion settings are read from JSON, changed and written back. Reading is
 * forgiving: a bad value falls back without taking its neighbours along, and the reading reports
 * separately whether the text counted as unreadable. Some keys fall back silently, while others
 * also raise that flag. Writing leaves out many values that stand at their default and does not
 * write access keys. The round trip compares exact text, so key order and number format are part
 * of the contract.
 */
#include <gtest/gtest.h>

#include <functional>

#include "models/companion/CompanionSettings.h"
#include "support/AppFixture.h"

namespace nolvex {
namespace {

// Every read and decode here gets this same time, so the cases share one reference point.
const QDateTime kSettingsNow = testing::defaultTestNow();

CompanionSettings decoded(const char* text) {
  return CompanionSettings::decode(QString::fromUtf8(text), kSettingsNow);
}

TEST(CompanionSettings, DefaultRecordEncodesToExactlyTheTenKeys) {
  // The ten keys are written even at their defaults. The colour is a decimal ARGB value:
  // 4294372564 is 0xFFF6ECD4, the same default the lenient cases below expect.
  EXPECT_EQ(CompanionSettings{}.encode().toStdString(),
            R"({"colour":4294372564,"visible":true,"roam2":true,"music":false,)"
            R"("musicVolume":0.16,"persona":"pal","edge":"spicy",)"
            R"("voice":{"g":0.72,"s":0.68,"c":0.3,"w":0.45,"e":0.7,"x":0.55},)"
            R"("learned":{"w":0,"t":0,"r":0},"soundLevel":0.55})");
}

TEST(CompanionSettings, TextsThatHoldNoObjectGiveTheDefaults) {
  for (const char* text : {"", "[]", "{", "42", "\"text\"", "null"}) {
    SCOPED_TRACE(text);
    const auto reading = CompanionSettings::read(QString::fromUtf8(text), kSettingsNow);
    EXPECT_EQ(reading.settings, CompanionSettings{});
    // Only the empty text counts as readable, because nothing stored yet is no damage. Valid JSON
    // that is not an object, such as 42 or null, is flagged like broken JSON.
    EXPECT_EQ(reading.unreadable, *text != '\0');
  }
  EXPECT_EQ(CompanionSettings::decode(QString(), kSettingsNow), CompanionSettings{});
}

TEST(CompanionSettings, FullRecordRoundTripsExactly) {
  // The keys stand in the order encode writes them, and the values lie within their limits so that
  // reading does not alter them. Whole-valued decimals keep their fraction, as in 40.0 and 15.0. A
  // new or moved key has to be matched here.
  const char* text =
      R"({"colour":4278190335,"x":12.5,"y":40.0,"visible":false,"roam2":false,"parked":true,)"
      R"("music":true,"track":"lofi","musicVolume":0.5,"persona":"gremlin","edge":"unhinged",)"
      R"("mind":{"v":0.3,"e":0.8,"at":"2025-06-01T08:00:00.000"},)"
      R"("bond":{"met":"2025-01-02T03:04:05.000","seen":"2025-06-09T20:00:00.000",)"
      R"("sessions":12,"tasks":40,"chats":3,"away":3600},)"
      R"("voice":{"g":0.1,"s":0.2,"c":0.3,"w":0.4,"e":0.5,"x":0.6},)"
      R"("learned":{"w":10,"t":2,"r":1,"k":4},)"
      R"("routines":[{"n":"morning","r":0,"g":2,"s":[{"t":"Stretch","o":0,"d":10},)"
      R"({"t":"Tea","o":15,"d":5,"g":["kettle"]}]}],)"
      R"("models":[{"n":"Local","r":"coding","h":"local","p":"pp","m":"m1","u":"http://x",)"
      R"("off":true,"a":10,"f":4}],)"
      R"("mcpServers":[{"n":"srv","u":"http://srv","t":"tok","tools":[{"name":"t1",)"
      R"("description":"d","inputSchema":{"type":"object","properties":{}}}]}],)"
      R"("onboard":{"s":"settled","n":"Bun","o":"Ada","a":30,"b":2},)"
      R"("episodes":[{"k":"taskCompleted","s":"Write","d":"x5","t":"2025-06-09T09:00:00.000"}],)"
      R"("nixoLinkEnabled":false,"guideSeen":11,"hostedAiUsage":3,)"
      R"("hostedAiUsageDate":"2025-06-09","gameHighScores":{"snake":120},)"
      R"("typingSounds":false,"speechSounds":false,"reminderSounds":false,"appFont":"serif",)"
      R"("writingFont":"mono","writingSize":15.0,"asmrSounds":false,"appIcon":"night",)"
      R"("bunnyChat":2,"soundLevel":0.25,"welcomed":true,"updateNoticeBuild":14,"clock12":true})";
  const auto reading = CompanionSettings::read(QString::fromUtf8(text), kSettingsNow);
  EXPECT_FALSE(reading.unreadable);
  EXPECT_EQ(reading.settings.encode().toStdString(), text);
}

// Pairs a text with a check on the decoded record, so that cases on fields of different types fit
// in one table.
struct FieldCase {
  const char* text;
  std::function<bool(const CompanionSettings&)> holds;
};

TEST(CompanionSettings, NumbersAreTruncatedAndClamped) {
  // Most values are held to a range: bunnyChat to 0 to 2, writingSize to 11 to 22. Fractions are
  // cut, not rounded, so 1.9 gives 1, and 1e300 ends at the largest 64-bit integer. The colour
  // instead keeps its low 32 bits: -1 becomes 0xFFFFFFFF, and 4294967297, which is 2^32 + 1,
  // becomes 1.
  const std::vector<FieldCase> cases{
      {R"({"bunnyChat":7})", [](auto& s) { return s.bunnyChat == 2; }},
      {R"({"bunnyChat":-3})", [](auto& s) { return s.bunnyChat == 0; }},
      {R"({"bunnyChat":1.9})", [](auto& s) { return s.bunnyChat == 1; }},
      {R"({"writingSize":30})", [](auto& s) { return s.writingSize == 22; }},
      {R"({"writingSize":5})", [](auto& s) { return s.writingSize == 11; }},
      {R"({"soundLevel":-1})", [](auto& s) { return s.soundLevel == 0; }},
      {R"({"musicVolume":2})", [](auto& s) { return s.musicVolume == 1; }},
      {R"({"guideSeen":5000000})", [](auto& s) { return s.guideSeenVersion == 1048576; }},
      {R"({"hostedAiUsage":-4})", [](auto& s) { return s.hostedAiUsage == 0; }},
      {R"({"updateNoticeBuild":1e300})",
       [](auto& s) { return s.updateNoticeBuild == std::numeric_limits<std::int64_t>::max(); }},
      {R"({"colour":-1})", [](auto& s) { return s.colour == 0xFFFFFFFFu; }},
      {R"({"colour":4294967297})", [](auto& s) { return s.colour == 1u; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_TRUE(c.holds(decoded(c.text)));
  }
}

TEST(CompanionSettings, LenientKeysFallBackAlone) {
  // A bad value under these keys gives its default and does not flag the text. A fractional colour
  // is refused, not truncated; a string "true" is not a boolean; x without y gives no position;
  // and a list packed into a string is not unpacked.
  const std::vector<FieldCase> cases{
      {R"({"colour":"red","bunnyChat":2})",
       [](auto& s) { return s.colour == 0xFFF6ECD4u && s.bunnyChat == 2; }},
      {R"({"colour":12.5,"bunnyChat":2})",
       [](auto& s) { return s.colour == 0xFFF6ECD4u && s.bunnyChat == 2; }},
      {R"({"persona":"villain"})", [](auto& s) { return s.persona == CompanionPersona::pal; }},
      {R"({"persona":"softie"})", [](auto& s) { return s.persona == CompanionPersona::softie; }},
      {R"({"edge":3})", [](auto& s) { return s.edge == CompanionEdge::spicy; }},
      {R"({"parked":"true","clock12":"true"})", [](auto& s) { return !s.parked && !s.clock12; }},
      {R"({"parked":true,"clock12":true})", [](auto& s) { return s.parked && s.clock12; }},
      {R"({"x":3})", [](auto& s) { return !s.position; }},
      {R"({"gameHighScores":{"snake":"lots","tetris":41.7}})",
       [](auto& s) {
         // The score that is not a number is dropped on its own, while 41.7 is cut to 41.
         return s.gameHighScores == GameHighScores{{"tetris", 41}};
       }},
      {R"({"voice":[1,2]})", [](auto& s) { return s.voice == VoiceTraits{}; }},
      {R"({"mind":"calm"})", [](auto& s) { return !s.mind; }},
      {R"({"models":"[{\"n\":\"a\",\"h\":\"local\"}]"})",
       [](auto& s) { return s.models.isEmpty(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const auto reading = CompanionSettings::read(QString::fromUtf8(c.text), kSettingsNow);
    EXPECT_TRUE(c.holds(reading.settings));
    EXPECT_FALSE(reading.unreadable);
  }
}

TEST(CompanionSettings, WrongTypeUnderStrictKeyDropsOnlyThatValue) {
  // "visible" and "appFont" hold the wrong types. Both return to their defaults and are named in
  // droppedKeys, while the keys before, between and after them keep their values.
  const auto reading = CompanionSettings::read(
      QStringLiteral(R"({"colour":4278190080,"visible":"yes","appFont":7,"writingSize":14,)"
                     R"("episodes":[{"k":"taskMissed","s":"Gym","t":"2025-06-01T07:00:00"}],)"
                     R"("guideSeen":11})"),
      kSettingsNow);
  EXPECT_TRUE(reading.unreadable);
  EXPECT_EQ(reading.droppedKeys, QStringList({"visible", "appFont"}));
  const auto& s = reading.settings;
  EXPECT_EQ(s.colour, 0xFF000000u);
  EXPECT_TRUE(s.visible);
  EXPECT_EQ(s.appFont, "default");
  EXPECT_EQ(s.writingSize, 14);
  EXPECT_EQ(s.guideSeenVersion, 11);
  ASSERT_EQ(s.episodes.size(), 1);
  EXPECT_EQ(s.episodes[0].subject, "Gym");
}

TEST(CompanionSettings, WrongTypesInsideNestedRecordsAreNotedAndContained) {
  // How much is lost depends on the field. A bad time drops the whole first episode, but a bad
  // detail costs the second only its detail. A routine whose steps are not a list is dropped,
  // while a bad "r" turns into 0, as does a bad "a" in a model.
  const auto reading = CompanionSettings::read(
      QStringLiteral(R"({"episodes":[{"k":"taskMissed","s":"a","t":5},)"
                     R"({"k":"taskMissed","s":"b","d":3,"t":"2025-06-01T07:00:00"}],)"
                     R"("routines":[{"n":"bad","s":{}},{"n":"ok","r":"x","s":[{"t":"A"}]}],)"
                     R"("models":[{"n":"m","h":"local","a":"lots"}]})"),
      kSettingsNow);
  EXPECT_TRUE(reading.unreadable);
  const auto& s = reading.settings;
  ASSERT_EQ(s.episodes.size(), 1);
  EXPECT_EQ(s.episodes[0].subject, "b");
  EXPECT_FALSE(s.episodes[0].detail);
  ASSERT_EQ(s.routines.size(), 1);
  EXPECT_EQ(s.routines[0].name, "ok");
  EXPECT_EQ(s.routines[0].r, 0);
  ASSERT_EQ(s.models.size(), 1);
  EXPECT_EQ(s.models[0].a, 0);
}

TEST(CompanionSettings, EncodeLeavesOutDefaults) {
  CompanionSettings settings;
  // 13 is the default size, so setting it explicitly still leaves the key out.
  settings.writingSize = 13.0;
  settings.onboarding.ownerName = QStringLiteral("Ada");
  const Json json = settings.toJson();
  EXPECT_FALSE(json.contains("writingSize"));
  // A name alone does not bring out the onboard record while the step is at its default. Once the
  // step moves on, the name is written with it.
  EXPECT_FALSE(json.contains("onboard"));
  settings.onboarding.step = OnboardingStep::askingAge;
  EXPECT_EQ(dumpJsonUtf8(settings.toJson()["onboard"]), R"({"s":"askingAge","o":"Ada"})");
}

TEST(CompanionSettings, CopyWithChangesOnlyTheNamedFields) {
  CompanionSettings stored = decoded(
      R"({"visible":false,"persona":"coach","welcomed":true,"hostedAiUsage":9,"updateNoticeBuild":12})");
  const CompanionSettings copy = stored.copyWith({.clock12 = true});
  // Comparing whole records also catches a change to a field this test does not mention.
  CompanionSettings expected = stored;
  expected.clock12 = true;
  EXPECT_EQ(copy, expected);
  // An explicit nullopt means "leave as it is", so copyWith cannot be used to clear a field: the
  // 12 stays.
  EXPECT_EQ(copy.copyWith({.updateNoticeBuild = std::nullopt}).updateNoticeBuild, 12);
  // copyWith does not apply the limits. The 7 stays in memory and becomes 2 only when the text is
  // decoded again, just as 30 becomes 22.
  const auto changed = copy.copyWith({.bunnyChat = 7, .writingSize = 30});
  EXPECT_EQ(changed.bunnyChat, 7);
  EXPECT_EQ(CompanionSettings::decode(changed.encode(), kSettingsNow).bunnyChat, 2);
  EXPECT_EQ(CompanionSettings::decode(changed.encode(), kSettingsNow).writingSize, 22);
}

TEST(CompanionSettings, LegacyAccessKeysAreReadButNeverWritten) {
  const CompanionSettings settings =
      decoded(R"({"apiKeys":{"Claude":"sk-kept","Other":"sk-o","Bad":4},)"
              R"("teacherApiKey":"sk-teacher","bunnyChat":0})");
  // The entry that is not a string is dropped alone, and teacherApiKey does not replace the entry
  // of the same name already in apiKeys.
  EXPECT_EQ(settings.apiKeys, (ApiKeys{{"Claude", "sk-kept"}, {"Other", "sk-o"}}));
  const QString text = settings.encode();
  EXPECT_FALSE(text.contains("sk-"));
  EXPECT_FALSE(text.contains("apiKeys"));
  // With no apiKeys present, the old single key is taken over under that name; one made of spaces
  // counts as no key.
  EXPECT_EQ(decoded(R"({"teacherApiKey":"sk-t"})").apiKeys, (ApiKeys{{"Claude", "sk-t"}}));
  EXPECT_TRUE(decoded(R"({"teacherApiKey":"   "})").apiKeys.empty());
}

}  // namespace
}  // namespace nolvex
