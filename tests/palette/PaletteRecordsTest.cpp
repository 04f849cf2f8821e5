/*
 * Covers the palette's plain records: how the reward list is read from and written to JSON, and
 * how focus templates describe their rhythm and add up their time. Decoding is lenient, dropping
 * unsound entries one at a time and giving an empty list when the text as a whole cannot be used.
 */
#include <gtest/gtest.h>

#include "models/palette/FocusTemplate.h"
#include "models/palette/Reward.h"

namespace nolvex {
namespace {

using std::chrono::minutes;

TEST(RewardList, DecodeKeepsOnlySoundEntries) {
  const QString text =
      QStringLiteral(R"([{"id":"a","name":"  Tea ","cost":2.9},{"id":"b","name":"Zero","cost":0},)"
                     R"({"id":"c","name":"Neg","cost":-3},{"id":"","name":"Empty","cost":4},)"
                     R"({"id":5,"name":"Numeric","cost":4},{"id":"d","name":"   ","cost":4},7,)"
                     R"({"id":"e","name":"Cake","cost":30}])");
  const QList<Reward> rewards = Reward::decode(text);
  // Of eight entries two survive. The name is trimmed and 2.9 is cut to 2; zero or negative costs,
  // empty or numeric ids, a blank name and the bare 7 are dropped.
  ASSERT_EQ(rewards.size(), 2);
  EXPECT_EQ(rewards[0], (Reward{"a", "Tea", 2}));
  EXPECT_EQ(rewards[1], (Reward{"e", "Cake", 30}));
  // Stored entries the program never writes are dropped one by one, a huge cost never converted.
  EXPECT_EQ(Reward::decode(QStringLiteral(
                R"([{"id":"a","name":"x","cost":1e300},{"id":"b","name":"Tea","cost":2}])")),
            (QList<Reward>{{"b", "Tea", 2}}));
  // Types are not coerced: a numeric name or a cost written as the string "3" drops the entry.
  EXPECT_EQ(Reward::decode(QStringLiteral(
                R"([{"id":"a","name":7,"cost":3},{"id":"b","name":"Jam","cost":"3"},)"
                R"({"id":"c","name":"Far","cost":-1e300},{"id":"d","name":"Ok","cost":3}])")),
            (QList<Reward>{{"d", "Ok", 3}}));
  // No text, empty text, broken JSON, and valid JSON that is an object and not an array.
  for (const std::optional<QString>& bad :
       {std::optional<QString>(), std::optional<QString>(""), std::optional<QString>("{"),
        std::optional<QString>("{\"id\":\"a\"}")}) {
    EXPECT_TRUE(Reward::decode(bad).isEmpty());
  }
}

TEST(RewardList, EncodeRoundTrips) {
  EXPECT_EQ(Reward::encode({}), "[]");
  const QList<Reward> rewards = {{"x", "Film", 40}};
  EXPECT_EQ(Reward::encode(rewards), R"([{"id":"x","name":"Film","cost":40}])");
  EXPECT_EQ(Reward::decode(Reward::encode(rewards)), rewards);
}

TEST(FocusTemplates, RhythmAndTotal) {
  const QList<FocusTemplate>& builtIn = builtInFocusTemplates();
  ASSERT_EQ(builtIn.size(), 7);
  const QStringList rhythms = {"15m straight through",
                               "45m straight through",
                               "50m work · 15m break · 3 rounds",
                               "1h work · 15m break · 5 rounds",
                               "25m work · 5m break · 4 rounds",
                               "52m work · 17m break · 3 rounds",
                               "1h 30m work · 20m break · 2 rounds"};
  // Breaks fall only between rounds: 50 minutes times 3 plus 15 times 2 is 180, and 25 times 4
  // plus 5 times 3 is 115.
  const QList<int> totals = {15, 45, 180, 360, 115, 190, 200};
  for (int i = 0; i < builtIn.size(); ++i) {
    EXPECT_EQ(builtIn[i].rhythm(), rhythms[i]);
    EXPECT_EQ(builtIn[i].total(), minutes(totals[i]));
  }
  const FocusTemplate noBreaks = customFocusTemplate(minutes(25), minutes(0), 4);
  EXPECT_EQ(noBreaks.id, "custom");
  // Four rounds without a break read as one stretch, yet the total still counts them all, 4 times
  // 25.
  EXPECT_EQ(noBreaks.rhythm(), "25m straight through");
  EXPECT_EQ(noBreaks.total(), minutes(100));
  // A single round has no break after it, so the 10 minutes are not added.
  EXPECT_EQ(customFocusTemplate(minutes(30), minutes(10), 1).total(), minutes(30));
}

}  // namespace
}  // namespace nolvex
