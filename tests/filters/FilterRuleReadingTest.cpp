/*
 * Pins the JSON text of a filter rule and of a saved id list, both writing and reading. Encoding
 * is compared as exact text, so the order of keys and list entries counts. The rule decoder
 * refuses a wrongly shaped value in fields such as states or within, but treats nulls, unknown
 * keys and odd entries inside the states list as unset. The id list is stricter: one entry that is
 * not text rejects the whole list.
 */
#include <gtest/gtest.h>

#include "models/filter/FilterRule.h"
#include "models/filter/SelectionIds.h"

namespace nolvex {
namespace {

TEST(FilterRuleReading, EncodesAndDescribesInTheChosenOrder) {
  FilterRule rule;
  rule.states = {BlockState::active, BlockState::upcoming};
  rule.within = 7;
  rule.tags = {QStringLiteral("work")};
  EXPECT_EQ(rule.encode(), R"({"states":["active","upcoming"],"within":7,"tags":["work"]})");
  EXPECT_EQ(rule.describe(), QStringLiteral("active or upcoming · within 7 days · #work"));
  EXPECT_EQ(FilterRule::decode(rule.encode()), rule);

  // Unset fields are left out of the text, so a default rule is the bare object. That object reads
  // back as a present, unrestricted rule, which differs from the missing rule a failed decode
  // gives.
  EXPECT_EQ(FilterRule{}.encode(), "{}");
  EXPECT_EQ(FilterRule{}.describe(), "Everything");
  EXPECT_EQ(FilterRule::decode(QStringLiteral("{}")), FilterRule{});
}

TEST(FilterRuleReading, AKnownKeyOfTheWrongTypeReadsAsNoRule) {
  const char* const wrong[] = {
      R"({"states":"active"})", R"({"priorities":{"high":true}})",
      R"({"track":7})",         R"({"within":"7"})",
      R"({"within":[7]})",      R"({"text":false})",
      R"({"tags":"work"})",     R"({"tags":{"0":"work"}})",
  };
  for (const char* text : wrong) {
    EXPECT_FALSE(FilterRule::decode(QString::fromUtf8(text)).has_value()) << text;
  }
}

TEST(FilterRuleReading, NullsAndOddValuesReadAsUnset) {
  // The unknown key "other" holds a list here, so this also shows that a key the rule does not
  // have is skipped whatever its type.
  const auto nulls = FilterRule::decode(QStringLiteral(
      R"({"states":null,"priorities":null,"track":null,"within":null,"text":null,"tray":null,)"
      R"("tags":null,"other":[1]})"));
  ASSERT_TRUE(nulls);
  EXPECT_EQ(*nulls, FilterRule{});

  // The number and the null drop out of the list and "missed" stays. The tray is lenient as well:
  // the text "true" is not the boolean, so it reads as off instead of failing the rule.
  const auto odd =
      FilterRule::decode(QStringLiteral(R"({"states":[1,"missed",null],"tray":"true"})"));
  ASSERT_TRUE(odd);
  EXPECT_EQ(odd->states, QList<BlockState>{BlockState::missed});
  EXPECT_FALSE(odd->tray);

  // A window far past any stored start still reads, and neither overflows nor wraps around.
  const auto huge = FilterRule::decode(QStringLiteral(R"({"within":1e300})"));
  ASSERT_TRUE(huge);
  EXPECT_GT(*huge->within, 0);
  // Just the sign is checked here. Wrapped into 64 bits this value would come out as +1, so a
  // wrapping conversion fails the test.
  const auto past = FilterRule::decode(QStringLiteral(R"({"within":-18446744073709551615})"));
  ASSERT_TRUE(past);
  EXPECT_LT(*past->within, 0);
  // The mirror case: this is 2^64 - 1, which would wrap to -1.
  const auto wide = FilterRule::decode(QStringLiteral(R"({"within":18446744073709551615})"));
  ASSERT_TRUE(wide);
  EXPECT_GT(*wide->within, 0);
}

TEST(SelectionIdsReading, OnlyAListOfTextsReads) {
  EXPECT_EQ(encodeSelectionIds({"b", "a"}), R"(["b","a"])");
  EXPECT_EQ(decodeSelectionIds(R"(["b","a"])"), QStringList({"b", "a"}));
  EXPECT_EQ(decodeSelectionIds("[]"), QStringList());
  // Unlike the empty list above, which reads as a list with no ids, these give no value at all, so
  // a caller can tell "nothing saved" from "not readable".
  for (const char* text : {"", "{oops", R"({"ids":["a"]})", R"("a")", R"(["a",2])", R"([null])"}) {
    EXPECT_FALSE(decodeSelectionIds(QString::fromUtf8(text)).has_value()) << text;
  }
}

}  // namespace
}  // namespace nolvex
