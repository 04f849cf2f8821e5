/*
 * Checks the text form of CloudSyncState and the comparisons and copies built on it. encode writes
 * the members in a fixed order and leaves out those that are unset, and decode reads them back.
 * Text it can't use gives a default state instead of an error, so a sync then starts from cursor
 * 0.
 */
#include <gtest/gtest.h>

#include <QDateTime>

#include "models/sync/CloudSyncState.h"

namespace nolvex {
namespace {

TEST(CloudSyncStateText, DefaultEncodesCursorAndMarkOnly) {
  EXPECT_EQ(CloudSyncState{}.encode(), QStringLiteral(R"({"cursor":0,"pushedTo":0})"));
}

TEST(CloudSyncStateText, EveryMemberInItsOrder) {
  CloudSyncState state;
  state.off = true;
  state.uid = QStringLiteral("u-1");
  state.cursor = 42;
  state.pushedTo = 1700000000;
  state.pushedId = QStringLiteral("b");
  // lastAt counts microseconds since the epoch, so the milliseconds are multiplied by 1000 and the
  // 123 shows up as .000123. The QDateTime is in local time and the encoded text has no zone, so
  // the expected hour holds in any time zone.
  state.lastAt = QDateTime(QDate(2026, 3, 4), QTime(9, 0)).toMSecsSinceEpoch() * 1000 + 123;
  state.full = true;
  const QString text = state.encode();
  EXPECT_EQ(text, QStringLiteral(R"({"off":true,"uid":"u-1","cursor":42,"pushedTo":1700000000,)"
                                 R"("pushedId":"b","lastAt":"2026-03-04T09:00:00.000123",)"
                                 R"("full":true})"));
  EXPECT_EQ(CloudSyncState::decode(text), state);
}

TEST(CloudSyncStateText, LastAtWithoutMicrosecondsKeepsMilliseconds) {
  CloudSyncState state;
  // 250 milliseconds with nothing below them are written with three decimals instead of six.
  state.lastAt = QDateTime(QDate(2026, 3, 4), QTime(9, 0, 5, 250)).toMSecsSinceEpoch() * 1000;
  EXPECT_TRUE(state.encode().contains(QStringLiteral(R"("lastAt":"2026-03-04T09:00:05.250")")));
}

TEST(CloudSyncStateText, UnreadableTextGivesTheDefault) {
  // One member of the wrong type, or a number too large for a 64-bit integer, discards the whole
  // state and not only that member.
  const std::optional<QString> cases[] = {
      std::nullopt,
      QString(),
      QStringLiteral("not json"),
      QStringLiteral("[]"),
      QStringLiteral(R"({"uid":5})"),
      QStringLiteral(R"({"cursor":"7"})"),
      QStringLiteral(R"({"pushedTo":[1]})"),
      QStringLiteral(R"({"cursor":1e300})"),
  };
  for (const auto& text : cases) {
    EXPECT_EQ(CloudSyncState::decode(text), CloudSyncState{}) << text.value_or("<none>").toStdString();
  }
}

TEST(CloudSyncStateText, LenientMembers) {
  // These oddities cost only their own member: 12.9 is cut to 12, null reads as unset, and a 1 or
  // "true" in place of a boolean reads as false.
  const CloudSyncState state = CloudSyncState::decode(QStringLiteral(
      R"({"off":1,"uid":null,"cursor":12.9,"pushedTo":null,"lastAt":"soon","full":"true"})"));
  EXPECT_FALSE(state.off);
  EXPECT_FALSE(state.uid);
  EXPECT_EQ(state.cursor, 12);
  EXPECT_EQ(state.pushedTo, 0);
  EXPECT_FALSE(state.lastAt);
  EXPECT_FALSE(state.full);
  EXPECT_FALSE(CloudSyncState::decode(QStringLiteral(R"({"lastAt":5})")).lastAt);
}

TEST(CloudSyncStateCopy, ChangesOnlyWhatIsGiven) {
  CloudSyncState state;
  state.uid = QStringLiteral("u");
  state.cursor = 3;
  state.pushedTo = 9;
  state.pushedId = QStringLiteral("x");
  // The first argument is the cursor and the second is off. An empty optional means keep the
  // value, so copyWith can't be used to clear a member.
  const CloudSyncState off = state.copyWith(std::nullopt, true);
  EXPECT_TRUE(off.off);
  EXPECT_EQ(off.pushedId, state.pushedId);
  EXPECT_EQ(off.cursor, 3);
  EXPECT_TRUE(off.sameProgress(state));
  EXPECT_EQ(state.copyWith(5, std::nullopt, 11).copyWith().cursor, 5);
}

TEST(CloudSyncStateCopy, ProgressIgnoresOffAndLastAtOnly) {
  CloudSyncState base;
  CloudSyncState other = base;
  other.off = true;
  other.lastAt = 1;
  EXPECT_TRUE(base.sameProgress(other));
  // The id is half of the push mark, so a change to it alone already counts as progress.
  other.pushedId = QStringLiteral("a");
  EXPECT_FALSE(base.sameProgress(other));
}

}  // namespace
}  // namespace nolvex
