/*
 * Checks how a filter rule matches tasks, describes itself in words and travels through JSON. The
 * tasks are built in memory and the current time is passed in, so no database or clock takes part.
 * A condition that is set must hold together with the others, and one that is not set restricts
 * nothing. The tray is the exception: its tasks match only when the rule asks for them.
 */
#include <gtest/gtest.h>

#include "RepositoryFixture.h"
#include "models/filter/FilterRule.h"

namespace nolvex::testing {
namespace {

// Gives the row plain values throughout, so a test has to change just the fields its rule looks
// at.
TaskBlock startingAt(const QDateTime& start, bool unscheduled = false) {
  TaskBlock row;
  row.start = start;
  row.end = start.addSecs(3600);
  row.state = QStringLiteral("upcoming");
  row.priority = QStringLiteral("none");
  row.trackId = QStringLiteral("default");
  row.tagsJson = QStringLiteral("[]");
  row.unscheduled = unscheduled;
  return row;
}

const QDateTime kNow(QDate(2025, 6, 10), QTime(10, 15));

TEST(FilterRuleTest, AnEmptyRuleMatchesScheduledTasksOnly) {
  const FilterRule rule;
  EXPECT_TRUE(rule.matches(startingAt(kNow), kNow));
  EXPECT_FALSE(rule.matches(startingAt(kNow, true), kNow));
  EXPECT_EQ(rule.describe(), "Everything");
  EXPECT_EQ(rule.encode(), "{}");

  FilterRule tray;
  tray.tray = true;
  EXPECT_TRUE(tray.matches(startingAt(kNow, true), kNow));
  EXPECT_EQ(tray.describe(), "including the tray");
}

TEST(FilterRuleTest, WithinCountsWholeDaysEitherWay) {
  FilterRule today;
  today.within = 0;
  EXPECT_EQ(today.describe(), "today");
  // Distance is counted in full 24-hour steps and not by calendar date. 23 hours before 10:15 is
  // 11:15 on the previous date, yet that is zero whole days and matches; 25 hours is one whole day
  // and does not.
  EXPECT_TRUE(today.matches(startingAt(kNow.addSecs(-23 * 3600)), kNow));
  EXPECT_FALSE(today.matches(startingAt(kNow.addSecs(-25 * 3600)), kNow));
  EXPECT_TRUE(today.matches(startingAt(kNow.addSecs(23 * 3600)), kNow));
  today.tray = true;
  // Tray tasks skip the test on days, so a start 40 days back does not matter.
  EXPECT_TRUE(today.matches(startingAt(kNow.addDays(-40), true), kNow));

  FilterRule week;
  week.within = 7;
  // 7 days and 23 hours still count as 7 whole days; the next hour would make it 8.
  EXPECT_TRUE(week.matches(startingAt(kNow.addDays(7).addSecs(23 * 3600)), kNow));
  EXPECT_FALSE(week.matches(startingAt(kNow.addDays(8)), kNow));
  EXPECT_FALSE(week.matches(startingAt(kNow.addDays(-8)), kNow));

  FilterRule negative;
  negative.within = -1;
  // No distance is below zero, so a negative limit matches nothing, not even a task starting right
  // now.
  EXPECT_FALSE(negative.matches(startingAt(kNow), kNow));
  EXPECT_EQ(negative.describe(), "within -1 days");
}

TEST(FilterRuleTest, StatesPrioritiesLaneTagsAndText) {
  FilterRule rule;
  rule.states = {BlockState::active, BlockState::upcoming};
  rule.within = 7;
  rule.tags = {QStringLiteral("work")};
  EXPECT_EQ(rule.describe(), "active or upcoming · within 7 days · #work");
  TaskBlock row = startingAt(kNow);
  EXPECT_FALSE(rule.matches(row, kNow));
  row.tagsJson = QStringLiteral(R"(["home","work"])");
  EXPECT_TRUE(rule.matches(row, kNow));

  FilterRule text;
  // Matching ignores case and outer spaces, and the words may be spread: the title below has
  // "Dentist" and the description "visit". The description of the rule keeps the original case but
  // is trimmed.
  text.text = QStringLiteral("  Dentist VISIT ");
  text.priorities = {TaskPriority::anyhow};
  text.track = QStringLiteral("lane-2");
  EXPECT_EQ(text.describe(), "anyhow — no matter what · matching \"Dentist VISIT\"");
  row.title = QStringLiteral("Dentist");
  row.description = QStringLiteral("visit at 3");
  row.priority = QStringLiteral("anyhow");
  row.trackId = QStringLiteral("lane-2");
  EXPECT_TRUE(text.matches(row, kNow));
  row.trackId = QStringLiteral("default");
  EXPECT_FALSE(text.matches(row, kNow));
}

TEST(FilterRuleTest, JsonRoundTripAndTolerantReading) {
  FilterRule rule;
  rule.states = {BlockState::missed};
  rule.priorities = {TaskPriority::high};
  rule.track = QStringLiteral("t");
  rule.within = 3;
  rule.text = QStringLiteral(" x ");
  rule.tray = true;
  rule.tags = {QStringLiteral("b"), QStringLiteral("a")};
  // Encoding trims the text and sorts the tags, so "b", "a" is written as "a", "b".
  EXPECT_EQ(rule.encode(),
            R"({"states":["missed"],"priorities":["high"],"track":"t","within":3,"text":"x",)"
            R"("tray":true,"tags":["a","b"]})");
  auto back = FilterRule::decode(rule.encode());
  ASSERT_TRUE(back);
  EXPECT_EQ(back->tags, QStringList({"a", "b"}));
  EXPECT_EQ(back->within, 3);

  // No value, broken JSON and JSON that is not an object all give no rule, instead of an empty one
  // that would match widely.
  EXPECT_FALSE(FilterRule::decode(std::nullopt));
  EXPECT_FALSE(FilterRule::decode(QString()));
  EXPECT_FALSE(FilterRule::decode(QStringLiteral("{oops")));
  EXPECT_FALSE(FilterRule::decode(QStringLiteral("[1]")));
  // Inside a valid object, bad parts are dropped or adjusted one by one: "Active" has the wrong
  // case, 2.9 is cut to 2, "yes" is not a boolean and the tag 3 is not text.
  auto odd = FilterRule::decode(QStringLiteral(
      R"({"states":["Active"],"within":2.9,"tray":"yes","tags":[" Deep Work ",3]})"));
  ASSERT_TRUE(odd);
  EXPECT_TRUE(odd->states.isEmpty());
  EXPECT_EQ(odd->within, 2);
  EXPECT_FALSE(odd->tray);
  EXPECT_EQ(odd->tags, QStringList({"deep-work"}));
}

}  // namespace
}  // namespace nolvex::testing
