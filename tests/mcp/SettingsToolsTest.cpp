// The settings tools: the one read of every setting and the eight setters, their bounds and the
// sentences that refuse bad values.

#include <gtest/gtest.h>

#include <QStringList>

#include "ToolFixture.h"
#include "data/AppDatabase.h"
#include "mcp/TarpinTools.h"
#include "platform/AppFolders.h"
#include "state/repository/SettingsStore.h"
#include "state/repository/TaskRepository.h"
#include "state/repository/UndoManager.h"

namespace nolvex {
namespace {

// These are the sound names in the order the schema lists them, joined by a comma and a space. One
// test compares this text with the joined enum and another with the end of the refusal sentence,
// so a sound added to the tool must be added here at the same position.
const char* const kEveryAmbientSoundName =
    "meditation, calm, rain, ocean, brown, fireplace, forest, nightCrickets, cityRain, spaceHum, "
    "crystalChimes, summerCicadas, springStream, winterWind, thunderstorm, cafeMurmur, koiPond, "
    "lofiStudy, lofiMidnight, lofiSakura, lofiPixel, lofiRain, lofiDrive, realTokyoLofi, "
    "realLampLight, realLofiHipHop, realLofiRelax, realChill";

// The tests speak to the tools through call() and then read the settings row straight from the
// repository, so a reply that claims a change is checked against what was really stored.
class SettingsToolsTest : public testing::ToolFixture {
 protected:
  // The outer value() unwraps the query's result. The optional inside it stays empty until a
  // setter has written the row.
  std::optional<AppStat> row() { return repository()->settings().appStats().value(); }
  // A missing row fails the test without ending it. The default AppStat lets the caller's
  // comparison go on instead of reading an empty optional.
  AppStat stored() {
    const std::optional<AppStat> read = row();
    EXPECT_TRUE(read.has_value());
    return read.value_or(AppStat{});
  }
  // The answer holds one setting per line in a fixed order, and tests pick lines by index: 4 is
  // Pomodoro, 5 the ambient sound and 6 the second clock.
  QStringList settingsLines() { return call("get_settings").text.split('\n'); }
};

TEST_F(SettingsToolsTest, TheFamilyClosesTheRegistryWithItsSchemasAndHints) {
  // The list of names is filled in the order of this vector, so an index found in the one is valid
  // in the other.
  const auto tools = buildTarpinTools(repository(), container().read(appFoldersProvider));
  QStringList names;
  for (const McpTool& tool : tools) names << tool.name;
  const QStringList family = {"get_settings",           "set_clear_attachments_policy",
                              "set_retention_days",     "set_notifications_enabled",
                              "set_pomodoro",           "set_ambient_sound",
                              "set_ambient_volume",     "set_streak_grace_enabled",
                              "set_second_clock_offset"};
  // The last nine names must be the family, in this order. It is an ASSERT because a missing name
  // would give index -1 below, and the lookup would then read outside the vector.
  ASSERT_EQ(names.mid(names.size() - family.size()), family);
  // It comes after the content family, wherever the families between them stand.
  EXPECT_LT(names.indexOf("get_outbound_links"), names.indexOf("get_settings"));

  // The lambda returns a copy of the tool, so what is needed from it must be copied out before the
  // full expression ends, as hints is below.
  const auto tool = [&](const QString& name) { return tools[names.indexOf(name)]; };
  for (const QString& name : family) {
    const Json hints = tool(name).toJson()["annotations"];
    EXPECT_EQ(hints["readOnlyHint"], name == "get_settings") << name.toStdString();
    // Only the setters are asked for this hint: setting the same value twice leaves the same
    // state.
    if (name != "get_settings") {
      EXPECT_EQ(hints["idempotentHint"], true) << name.toStdString();
    }
  }

  // Comparing the dumped text instead of Json values pins the order of the keys as well as their
  // content.
  EXPECT_EQ(tool("get_settings").inputSchema.dump(), R"({"type":"object","properties":{}})");
  EXPECT_EQ(tool("set_clear_attachments_policy").inputSchema.dump(),
            R"({"type":"object","properties":{"policy":{"type":"string","enum":["never",)"
            R"("after24h","weekly"]}},"required":["policy"]})");
  EXPECT_EQ(tool("set_notifications_enabled").inputSchema.dump(),
            R"({"type":"object","properties":{"enabled":{"type":"boolean"}},)"
            R"("required":["enabled"]})");
  EXPECT_EQ(tool("set_pomodoro").inputSchema["required"].dump(),
            R"(["enabled","workMinutes","breakMinutes"])");
  // There is no "required" key here, because leaving out minutes is how the second clock is
  // cleared.
  EXPECT_EQ(tool("set_second_clock_offset").inputSchema.dump(),
            R"({"type":"object","properties":{"minutes":{"type":"integer","description":)"
            R"("Offset from local time. Omit to clear the second clock."}}})");

  const Json sound = tool("set_ambient_sound").inputSchema;
  // The sound is optional for the same reason: a null sound turns it off.
  EXPECT_FALSE(sound.contains("required"));
  QStringList listed;
  for (const Json& name : sound["properties"]["sound"]["enum"])
    listed << fromUtf8(name.get<std::string>());
  EXPECT_EQ(listed.join(", "), kEveryAmbientSoundName);
  QStringList keys;
  for (const auto& [key, value] : sound["properties"]["sound"].items()) keys << fromUtf8(key);
  // Only the keys and their order are pinned, so the wording of the description can change without
  // failing this test.
  EXPECT_EQ(keys, QStringList({"type", "enum", "description"}));
}

TEST_F(SettingsToolsTest, ReadingTheDefaultsCreatesNoRowAndLaterReadsFollowEachWrite) {
  EXPECT_EQ(call("get_settings").text,
            "Notifications: on.\nClear attachments: never.\nRetention: keep everything.\n"
            "Streak grace: off.\nPomodoro: off.\nAmbient sound: none at volume 0.5.\n"
            "Second clock offset: not set.");
  // The read above answered from defaults. Had it saved them as a row, a tool marked as read-only
  // would have written to the database.
  EXPECT_FALSE(row().has_value());

  // The count is taken before the first write and compared after the last, so a single undo step
  // from any of the eight setters would show.
  const int steps = undo().undoCount();
  call("set_notifications_enabled", {{"enabled", false}});
  call("set_clear_attachments_policy", {{"policy", "after24h"}});
  call("set_retention_days", {{"days", 1}});
  call("set_streak_grace_enabled", {{"enabled", true}});
  call("set_pomodoro", {{"enabled", true}, {"workMinutes", 25}, {"breakMinutes", 5}});
  call("set_ambient_sound", {{"sound", "cafeMurmur"}});
  call("set_ambient_volume", {{"volume", 0.25}});
  // Zero is a real offset and must read back as "0 minutes", not as "not set".
  call("set_second_clock_offset", {{"minutes", 0}});
  // Eight writes give seven lines, because the sound and its volume share one.
  EXPECT_EQ(settingsLines(),
            QStringList({"Notifications: off.", "Clear attachments: after24h.",
                         "Retention: 1 days.", "Streak grace: on.", "Pomodoro: on (25/5 min).",
                         "Ambient sound: cafeMurmur at volume 0.25.",
                         "Second clock offset: 0 minutes."}));
  // Settings are not undone with the user's edits.
  EXPECT_EQ(undo().undoCount(), steps);
}

// All cases run in order against the same row. A refused call must leave the last accepted value,
// so the expected stored value stays at 36500 after the third case.
TEST_F(SettingsToolsTest, RetentionIsRefusedBelowZeroAndAboveACentury) {
  const struct {
    // The field is Json so that one table can hold plain numbers, a number wider than 32 bits and
    // text.
    Json days;
    const char* reply;
    bool refused;
    qint64 stored;
  } cases[] = {
      {1, "Retention set to 1 days.", false, 1},
      {0, "Now keeping everything forever.", false, 0},
      {36500, "Retention set to 36500 days.", false, 36500},
      {-1, "\"days\" cannot be negative.", true, 36500},
      {36501, "\"days\" must be at most 36500.", true, 36500},
      // Past the int the setter takes: refused, never wrapped round to a small number.
      {4294967297LL, "\"days\" must be at most 36500.", true, 36500},
      {"x", "\"days\" must be a whole number", true, 36500},
  };
  // The large case is 4294967297, which is 2^32 + 1. Cut to 32 bits it would become 1, a valid
  // retention, so the bound has to be checked on the wide value.
  for (const auto& c : cases) {
    const Reply reply = call("set_retention_days", {{"days", c.days}});
    EXPECT_EQ(reply.text, c.reply) << c.days;
    EXPECT_EQ(reply.isError, c.refused) << c.days;
    EXPECT_EQ(stored().retentionDays, c.stored) << c.days;
  }
}

TEST_F(SettingsToolsTest, PomodoroLengthsAreStoredTogetherWithinOneMinuteToADay) {
  // The lengths are stored even when the switch is off. The settings line then hides them and says
  // only "off".
  const Reply off =
      call("set_pomodoro", {{"enabled", false}, {"workMinutes", 50}, {"breakMinutes", 10}});
  EXPECT_EQ(off.text, "Pomodoro cycling off.");
  EXPECT_FALSE(stored().pomodoroEnabled);
  EXPECT_EQ(stored().pomodoroWorkMinutes, 50);
  EXPECT_EQ(stored().pomodoroBreakMinutes, 10);
  EXPECT_EQ(settingsLines()[4], "Pomodoro: off.");

  // 1440 minutes is a full day and the highest length accepted. This call also leaves the row at
  // on and 1440/1440, the state each refusal below must preserve.
  EXPECT_EQ(
      call("set_pomodoro", {{"enabled", true}, {"workMinutes", 1440}, {"breakMinutes", 1440}}).text,
      "Pomodoro cycling on: 1440/1440 minutes.");

  // In the fifth case 4294967321 is 2^32 + 25 and would pass as 25 if cut to 32 bits. In the last,
  // the text "25" is accepted as a number, so the refusal names only breakMinutes.
  const struct {
    Json work;
    Json rest;
    const char* refusal;
  } refused[] = {
      {0, 5, "\"workMinutes\" and \"breakMinutes\" must be at least 1."},
      {25, -3, "\"workMinutes\" and \"breakMinutes\" must be at least 1."},
      // The lower bound is checked first, whatever the other length.
      {0, 99999, "\"workMinutes\" and \"breakMinutes\" must be at least 1."},
      {1441, 5, "\"workMinutes\" and \"breakMinutes\" must be at most 1440."},
      {25, 4294967321LL, "\"workMinutes\" and \"breakMinutes\" must be at most 1440."},
      {"25", nullptr, "\"breakMinutes\" is required and must be a whole number"},
  };
  for (const auto& c : refused) {
    // The call sends false while the stored switch is on, so a setter that saved the switch before
    // checking the lengths would be caught.
    const Reply reply = call(
        "set_pomodoro", {{"enabled", false}, {"workMinutes", c.work}, {"breakMinutes", c.rest}});
    EXPECT_TRUE(reply.isError) << c.work << " " << c.rest;
    EXPECT_EQ(reply.text, c.refusal) << c.work << " " << c.rest;
    // Nothing of a refused call is stored, the switch included.
    EXPECT_TRUE(stored().pomodoroEnabled);
    EXPECT_EQ(stored().pomodoroWorkMinutes, 1440);
  }
}

TEST_F(SettingsToolsTest, SwitchesTakeBooleansOrTheirExactTexts) {
  const struct {
    const char* tool;
    const char* on;
    const char* off;
  } tools[] = {
      {"set_notifications_enabled", "Notifications are on.", "Notifications are off."},
      {"set_streak_grace_enabled", "Streak grace is on.", "Streak grace is off."},
  };
  // Each switch is turned off first, so the text "true" has to make a real change. Notifications
  // are on by default and would otherwise prove nothing.
  for (const auto& t : tools) {
    EXPECT_EQ(call(t.tool, {{"enabled", false}}).text, t.off);
    EXPECT_EQ(call(t.tool, {{"enabled", "true"}}).text, t.on);
    // Text must match exactly: "True" and "yes" are refused, and so is the number 1.
    for (const Json& bad : {Json(1), Json("yes"), Json("True")}) {
      const Reply reply = call(t.tool, {{"enabled", bad}});
      EXPECT_TRUE(reply.isError);
      EXPECT_EQ(reply.text, "\"enabled\" must be true or false") << t.tool << " " << bad;
    }
    // A missing argument gets a different sentence from a wrong one, with "is required and" added.
    EXPECT_EQ(call(t.tool, Json::object()).text,
              "\"enabled\" is required and must be true or false");
  }
  // The last accepted write to each switch was "true", so these also show that the refusals after
  // it stored nothing.
  EXPECT_TRUE(stored().notificationsEnabled);
  EXPECT_TRUE(stored().streakGraceEnabled);
}

// A finite volume outside 0 to 1 is moved to the nearer end instead of being refused: 3 becomes
// 1.0 and -0.5 becomes 0.0.
TEST_F(SettingsToolsTest, VolumeIsClampedAndNeverStoredWhenNotAFiniteNumber) {
  const struct {
    Json volume;
    const char* reply;
    double stored;
  } cases[] = {
      {3, "Ambient volume set to 1.0.", 1.0},
      {-0.5, "Ambient volume set to 0.0.", 0.0},
      {"0.25", "Ambient volume set to 0.25.", 0.25},
      {1e-7, "Ambient volume set to 1e-7.", 1e-7},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(call("set_ambient_volume", {{"volume", c.volume}}).text, c.reply) << c.volume;
    // The comparison is exact, without a tolerance, so 1e-7 must come back from the database
    // unchanged.
    EXPECT_EQ(stored().ambientVolume, c.stored) << c.volume;
  }
  // "1e999" is too large for a double, and the last value is a Json number that is not finite.
  // They are refused rather than clamped to 1.0.
  for (const Json& bad : {Json("nan"), Json("inf"), Json("1e999"), Json("loud"), Json(true),
                          Json(std::numeric_limits<double>::infinity())}) {
    const Reply reply = call("set_ambient_volume", {{"volume", bad}});
    EXPECT_TRUE(reply.isError) << bad;
    EXPECT_EQ(reply.text, "\"volume\" is required and must be a number") << bad;
  }
  EXPECT_EQ(call("set_ambient_volume", Json::object()).text,
            "\"volume\" is required and must be a number");
  // This is the value of the last accepted case, untouched by the refusals.
  EXPECT_EQ(stored().ambientVolume, 1e-7);
}

TEST_F(SettingsToolsTest, SoundsAreNamedExactlyAndAnsweredByTheirLabels) {
  EXPECT_EQ(call("set_ambient_sound", {{"sound", "brown"}}).text,
            "Ambient sound set to Brown noise.");
  // The reply shows the label "Brown noise", but the row keeps the name the caller sent.
  EXPECT_EQ(stored().ambientSoundId, "brown");
  EXPECT_EQ(call("set_ambient_sound", {{"sound", "cafeMurmur"}}).text,
            "Ambient sound set to Cozy café.");
  EXPECT_EQ(call("set_ambient_sound", {{"sound", "realChill"}}).text,
            "Ambient sound set to Chill vibes.");

  const QString refusal = QStringLiteral("\"sound\" must be one of: ") + kEveryAmbientSoundName;
  // Neither case nor surrounding spaces are forgiven, unlike the policy, which is trimmed. An
  // empty text is refused as well and does not mean "off".
  for (const char* bad : {"Brown", " brown", "brown ", ""}) {
    const Reply reply = call("set_ambient_sound", {{"sound", bad}});
    EXPECT_TRUE(reply.isError) << bad;
    EXPECT_EQ(reply.text, refusal) << bad;
  }
  // A value of the wrong type is told so, without the list of names.
  EXPECT_EQ(call("set_ambient_sound", {{"sound", 5}}).text, "\"sound\" must be a string");
  EXPECT_EQ(stored().ambientSoundId, "realChill");

  // Null clears the stored sound. The volume is a separate setting and keeps its default of 0.5 in
  // the line below.
  EXPECT_EQ(call("set_ambient_sound", {{"sound", nullptr}}).text, "Ambient sound off.");
  EXPECT_EQ(stored().ambientSoundId, std::nullopt);
  EXPECT_EQ(settingsLines()[5], "Ambient sound: none at volume 0.5.");
}

TEST_F(SettingsToolsTest, PolicyIsTrimmedButItsCaseCounts) {
  EXPECT_EQ(call("set_clear_attachments_policy", {{"policy", " weekly "}}).text,
            "Set the attachment-clearing policy to \"weekly\".");
  // The trimmed text is what gets stored, not the text as sent.
  EXPECT_EQ(stored().clearAttachmentsPolicy, "weekly");
  const struct {
    Json policy;
    const char* refusal;
  } cases[] = {
      {"Weekly", "\"policy\" must be one of: never, after24h, weekly"},
      {"monthly", "\"policy\" must be one of: never, after24h, weekly"},
      {"  ", "\"policy\" is required and must be a non-empty string"},
      {3, "\"policy\" is required and must be a non-empty string"},
  };
  // Two spaces are empty once trimmed, so they get the same sentence as the number 3. "Weekly" is
  // a usable text but not one of the choices, so it gets the list.
  for (const auto& c : cases) {
    EXPECT_EQ(call("set_clear_attachments_policy", {{"policy", c.policy}}).text, c.refusal)
        << c.policy;
  }
  EXPECT_EQ(stored().clearAttachmentsPolicy, "weekly");
}

// Twenty-six hours are 26 * 60 = 1560 minutes, and both ends are accepted.
TEST_F(SettingsToolsTest, SecondClockOffsetIsAWholeNumberOfMinutesWithinTwentySixHours) {
  const struct {
    Json minutes;
    const char* reply;
    std::optional<qint64> stored;
  } accepted[] = {
      {-90, "Second clock offset set to -90 minutes.", -90},
      {90.0, "Second clock offset set to 90 minutes.", 90},
      {"90", "Second clock offset set to 90 minutes.", 90},
      {1500, "Second clock offset set to 1500 minutes.", 1500},
      {-1560, "Second clock offset set to -1560 minutes.", -1560},
      {1560, "Second clock offset set to 1560 minutes.", 1560},
  };
  // 90.0 and the text "90" both count as the whole number 90. The last case leaves 1560 in the
  // row, which the refusals below expect to find.
  for (const auto& c : accepted) {
    EXPECT_EQ(call("set_second_clock_offset", {{"minutes", c.minutes}}).text, c.reply) << c.minutes;
    EXPECT_EQ(stored().secondClockOffsetMinutes, c.stored) << c.minutes;
  }
  const struct {
    Json minutes;
    const char* refusal;
  } refused[] = {
      {1561, "\"minutes\" must be between -1560 and 1560."},
      {-1561, "\"minutes\" must be between -1560 and 1560."},
      {4294967386LL, "\"minutes\" must be between -1560 and 1560."},
      {1.5, "\"minutes\" must be a whole number"},
  };
  // 4294967386 is 2^32 + 90 and would look like 90 if cut to 32 bits. 1.5 lies within the range
  // but is refused for not being whole.
  for (const auto& c : refused) {
    const Reply reply = call("set_second_clock_offset", {{"minutes", c.minutes}});
    EXPECT_TRUE(reply.isError) << c.minutes;
    EXPECT_EQ(reply.text, c.refusal) << c.minutes;
    EXPECT_EQ(stored().secondClockOffsetMinutes, 1560) << c.minutes;
  }
  // Calling with no arguments clears the offset, so the column is empty afterwards instead of
  // holding 0.
  EXPECT_EQ(call("set_second_clock_offset").text, "Cleared the second clock.");
  EXPECT_EQ(stored().secondClockOffsetMinutes, std::nullopt);
  EXPECT_EQ(settingsLines()[6], "Second clock offset: not set.");
}

}  // namespace
}  // namespace nolvex
