/*
 * Pins down how the small companion records read JSON that is partly wrong and what they write
 * back. Records go in as JSON text through recordJson, and the results are compared by field or as
 * exact output text, so key order and omitted keys count too. The rule they share is that a bad
 * field falls back alone, while a list entry that cannot be used is dropped without losing its
 * neighbours. The word counter of CompanionLearning is tested here as well.
 */
#include <gtest/gtest.h>

#include "models/companion/CompanionLearning.h"
#include "models/companion/LearnedUnits.h"
#include "models/companion/McpServerConnection.h"
#include "models/companion/OnboardingState.h"
#include "models/companion/RegisteredModel.h"
#include "models/companion/VoiceTraits.h"

namespace nolvex {
namespace {

Json recordJson(const char* text) {
  return parseJson(std::string_view(text));
}

TEST(CompanionLearning, CountsOnlyTheGrowthOfEachField) {
  CompanionLearning learning;
  learning.sawText("one two three", "title:1");
  learning.sawText("one two three", "title:1");
  EXPECT_EQ(learning.words(), 3);
  // The key already counted three words, so five words add two: 3 + 2 = 5.
  learning.sawText("one two three four five", "title:1");
  EXPECT_EQ(learning.words(), 5);
  // A shorter text does not lower what the key has counted. If it did, growing back from one word
  // to five would add four and give 9.
  learning.sawText("one", "title:1");
  learning.sawText("one two three four five", "title:1");
  EXPECT_EQ(learning.words(), 5);
  // A new key starts from nothing, and this text has two words: 5 + 2 = 7.
  learning.sawText("it's 9am", "desc:1");
  EXPECT_EQ(learning.words(), 7);
  // Punctuation, Cyrillic text and blanks count no words, so the total stays at 7.
  learning.sawText("?!… —", "note:2025-06-10");
  learning.sawText("привет мир", "note:2025-06-10");
  learning.sawText("   ", "note:2025-06-10");
  EXPECT_EQ(learning.words(), 7);
  EXPECT_EQ(CompanionLearning::wordCount("café-au-lait"), 3);
  // The call returns the count from before it, 0, and leaves 1 behind.
  EXPECT_EQ(learning.taughtRoutine(), 0);
  EXPECT_EQ(learning.routines(), 1);
}

TEST(VoiceTraits, ReadsEachTraitAlone) {
  // 1.5 and -2 are clamped to 1 and 0, the string falls back to the default 0.68, and the absent
  // crude keeps 0.3.
  const auto voice = VoiceTraits::fromJson(recordJson(R"({"g":1.5,"s":"loud","x":-2})"));
  EXPECT_EQ(voice.grandeur, 1);
  EXPECT_EQ(voice.slang, 0.68);
  EXPECT_EQ(voice.chaos, 0);
  EXPECT_EQ(voice.crude, 0.3);
  EXPECT_EQ(VoiceTraits{}.description(),
            "VoiceTraits(grandeur 0.72, slang 0.68, crude 0.30, warmth 0.45, energy 0.70, "
            "chaos 0.55)");
}

// 2.9 is cut to 2, the string "3" and the missing r become 0, and a negative k is kept.
TEST(LearnedUnits, TruncatesAndOmitsAZeroK) {
  EXPECT_EQ(LearnedUnits::fromJson(recordJson(R"({"w":2.9,"t":"3","k":-1})")),
            (LearnedUnits{2, 0, 0, -1}));
  EXPECT_EQ(LearnedUnits::fromJson(recordJson("[1,2]")), LearnedUnits{});
  EXPECT_EQ(dumpJsonUtf8(LearnedUnits{1, 2, 3, 0}.toJson()), R"({"w":1,"t":2,"r":3})");
}

TEST(OnboardingState, ReadsAndWritesTheAnswers) {
  const auto state =
      OnboardingState::fromJson(recordJson(R"({"s":"lost","a":30.0,"n":5,"o":"Ada"})"));
  EXPECT_EQ(state.step, OnboardingStep::arrivalScene);
  EXPECT_FALSE(state.age);
  EXPECT_FALSE(state.ownName);
  EXPECT_EQ(state.ownerName, QStringLiteral("Ada"));
  EXPECT_EQ(state.b, 0);
  const char* full = R"({"s":"settled","n":"Bun","o":"Ada","h":"@ada","a":30,"e":"a@b.c","b":1})";
  EXPECT_EQ(dumpJsonUtf8(OnboardingState::fromJson(recordJson(full)).toJson()), full);
  // A bare JSON string is not a record, even when it spells a valid step.
  EXPECT_EQ(OnboardingState::fromJson(recordJson("\"settled\"")), OnboardingState{});
}

// A missing role is accepted, but a null or unknown one drops the entry, as do an unknown host and
// a blank name. Of the seven entries d, e and f remain.
TEST(RegisteredModel, SkipsEntriesWithoutAUsableNameHostOrRole) {
  const auto models = ModelRegistry::decodeAll(recordJson(
      R"([{"n":"a","r":null,"h":"local"},{"n":"b","r":"pilot","h":"local"},)"
      R"({"n":"c","h":"cloud"},{"n":" ","h":"local"},{"n":"d","h":"external"},)"
      R"({"n":"e","h":"local","a":5,"f":9,"off":"true"},{"n":"f","h":"local","a":-2,"f":3}])"));
  ASSERT_EQ(models.size(), 3);
  EXPECT_EQ(models[0].name, "d");
  EXPECT_FALSE(models[0].role);
  // f is capped by a: 9 becomes 5 here, and in the last entry a = -2 becomes 0 and pulls f = 3
  // down to 0.
  EXPECT_EQ(models[1].f, 5);
  // The string "true" is not a boolean, so it does not switch the model off.
  EXPECT_TRUE(models[1].enabled);
  EXPECT_EQ(models[2].a, 0);
  EXPECT_EQ(models[2].f, 0);
  EXPECT_EQ(
      dumpJsonUtf8(ModelRegistry::encodeAll(models)),
      R"([{"n":"d","h":"external"},{"n":"e","h":"local","a":5,"f":5},{"n":"f","h":"local"}])");
  // A list wrapped in a JSON string is not unpacked.
  EXPECT_TRUE(
      ModelRegistry::decodeAll(recordJson(R"("[{\"n\":\"a\",\"h\":\"local\"}]")")).isEmpty());
}

// Tools of the wrong shape become an empty list and the connection stays, while a blank address
// drops the connection. A tool without a name is dropped, and one with a bad description or no
// schema gets an empty text and an empty object schema.
TEST(McpServerConnection, KeepsTheConnectionWithDefaultsForItsTools) {
  const auto connections = McpConnections::decodeAll(recordJson(
      R"([{"n":"srv","u":"https://h","t":"tok","tools":{"x":1}},{"n":"nourl","u":" "},)"
      R"({"n":"two","u":"https://t","tools":[{"name":"t","description":4},{"name":""}]}])"));
  ASSERT_EQ(connections.size(), 2);
  EXPECT_EQ(dumpJsonUtf8(McpConnections::encodeAll(connections)),
            R"([{"n":"srv","u":"https://h","t":"tok","tools":[]},)"
            R"({"n":"two","u":"https://t","tools":[{"name":"t","description":"",)"
            R"("inputSchema":{"type":"object","properties":{}}}]}])");
}

}  // namespace
}  // namespace nolvex
