/*
 * Tests the choice of whether to nudge the user and with which words. Nudges::decide weighs
 * blocking flags, the memory of earlier nudges, the last visit and the usual hour; Nudges::after
 * then turns the chosen kind into the memory for the next decision. The tests pass the current
 * time in explicitly, so limits can be probed to the second. The rest covers finding the usual
 * hour from completion times, the message texts and the JSON form of the memory.
 */
#include <gtest/gtest.h>

#include "models/companion/Nudges.h"
#include "support/AppFixture.h"

namespace nolvex {
namespace {

const QDateTime kNudgeNow = testing::defaultTestNow();  // 10:15

// Clears the blocking flags and fixes the last argument at 2, so that only time, memory, last
// visit and usual hour decide.
NudgeKind decideAt(const QDateTime& now, const NudgeMemory& memory,
                   std::optional<QDateTime> lastSeen, std::optional<int> usualHour) {
  return Nudges::decide(false, false, lastSeen, memory, now, false, usualHour, 2);
}

TEST(Nudges, NothingWhileBusyMutedEmptyOrGivenUp) {
  const NudgeMemory empty;
  EXPECT_EQ(Nudges::decide(true, false, {}, empty, kNudgeNow, false, 10, 2), NudgeKind::nothing);
  EXPECT_EQ(Nudges::decide(false, true, {}, empty, kNudgeNow, false, 10, 2), NudgeKind::nothing);
  EXPECT_EQ(Nudges::decide(false, false, {}, empty, kNudgeNow, true, 10, 2), NudgeKind::nothing);
  EXPECT_EQ(Nudges::decide(false, false, {}, empty, kNudgeNow, false, 10, 0), NudgeKind::nothing);
  EXPECT_EQ(Nudges::decide(false, false, {}, {{}, 0, true}, kNudgeNow, false, 10, 2),
            NudgeKind::nothing);
  // The same call with nothing blocking gives a nudge, which shows that each refusal above comes
  // from the one input it changes.
  EXPECT_EQ(Nudges::decide(false, false, {}, empty, kNudgeNow, false, 10, 2),
            NudgeKind::itsYourTime);
}

TEST(Nudges, AtMostOneNudgePer20Hours) {
  // The last nudge was 19 hours 59 minutes ago. One minute later exactly 20 hours have passed,
  // which is already enough.
  const NudgeMemory one{kNudgeNow.addSecs(-(20 * 3600 - 60)), 1, false};
  EXPECT_EQ(decideAt(kNudgeNow, one, {}, 10), NudgeKind::nothing);
  EXPECT_EQ(decideAt(kNudgeNow.addSecs(60), one, {}, 10), NudgeKind::itsYourTime);
}

TEST(Nudges, FourthNudgeIsTheFarewell) {
  const NudgeMemory three{kNudgeNow.addSecs(-20 * 3600), 3, false};
  // At 10:15 with usual hour 10 an ordinary nudge would be due, but three earlier ones turn it
  // into the farewell.
  const auto kind = decideAt(kNudgeNow, three, kNudgeNow.addSecs(-60), 10);
  EXPECT_EQ(kind, NudgeKind::givingUp);
  const NudgeMemory stored = Nudges::after(kind, three, kNudgeNow);
  // The farewell stores its time and sets the flag but leaves the count at 3. From then on the
  // flag blocks nudges, even five days later.
  EXPECT_EQ(dumpJsonUtf8(stored.toJson()), R"({"l":"2025-06-10T10:15:00.000","i":3,"g":true})");
  EXPECT_EQ(decideAt(kNudgeNow.addDays(5), stored, {}, 10), NudgeKind::nothing);
}

TEST(Nudges, LongAbsenceWinsOverTheUsualHour) {
  // Exactly 48 hours away is enough and one second less is not. No usual hour is given, so the
  // absence alone decides.
  EXPECT_EQ(decideAt(kNudgeNow, {}, kNudgeNow.addSecs(-48 * 3600), std::nullopt),
            NudgeKind::beenAWhile);
  EXPECT_EQ(decideAt(kNudgeNow, {}, kNudgeNow.addSecs(-48 * 3600 + 1), std::nullopt),
            NudgeKind::nothing);
  EXPECT_EQ(decideAt(kNudgeNow, {}, std::nullopt, std::nullopt), NudgeKind::nothing);
}

TEST(Nudges, UsualHourReachesNinetyMinutesEitherSide) {
  const QDate day = kNudgeNow.date();
  // For hour 14 the window is centred on 14:00 and runs from 12:30:00 to 15:30:00, with both ends
  // included.
  const struct {
    QTime time;
    NudgeKind kind;
  } cases[] = {{QTime(12, 29, 59), NudgeKind::nothing},
               {QTime(12, 30), NudgeKind::itsYourTime},
               {QTime(15, 30), NudgeKind::itsYourTime},
               {QTime(15, 30, 1), NudgeKind::nothing}};
  for (const auto& c : cases) {
    EXPECT_EQ(decideAt(QDateTime(day, c.time), {}, {}, 14), c.kind)
        << c.time.toString().toStdString();
  }
}

TEST(Nudges, UsualHourNeedsFiveCompletions) {
  QList<QDateTime> times;
  for (int i = 0; i < 4; ++i)
    times.append(QDateTime(kNudgeNow.date().addDays(-i), QTime(14, 10 * i)));
  EXPECT_FALSE(Nudges::usualHour(times));
  // The fifth time reaches the minimum. 14:59 counts for hour 14 and is not rounded up to 15.
  times.append(QDateTime(kNudgeNow.date(), QTime(14, 59)));
  EXPECT_EQ(Nudges::usualHour(times), 14);

  QList<QDateTime> tie;
  for (int i = 0; i < 3; ++i) tie.append(QDateTime(kNudgeNow.date(), QTime(9, i)));
  for (int i = 0; i < 3; ++i) tie.append(QDateTime(kNudgeNow.date(), QTime(8, i)));
  // With three completions each, the earlier hour wins, although the times at 9 were added first.
  EXPECT_EQ(Nudges::usualHour(tie), 8);
}

TEST(Nudges, LinesNameTheUserAndCountTheThings) {
  EXPECT_EQ(Nudges::lines(NudgeKind::itsYourTime, {}, 1).body,
            "one thing is waiting whenever you are. no rush.");
  EXPECT_EQ(Nudges::lines(NudgeKind::beenAWhile, {}, 3).body,
            "a few things is still here, exactly where you left it.");
  // A blank name is treated as none and becomes "you"; the padded " Ada " is trimmed before use.
  const auto farewell = Nudges::lines(NudgeKind::givingUp, QStringLiteral("   "), 2);
  EXPECT_EQ(farewell.title, "i'll stop nudging");
  EXPECT_EQ(farewell.body,
            QStringLiteral(
                "these clearly aren't helping, you. everything's saved — come back whenever."));
  EXPECT_TRUE(
      Nudges::lines(NudgeKind::givingUp, QStringLiteral(" Ada "), 2).body.contains(", Ada."));
  EXPECT_TRUE(Nudges::lines(NudgeKind::nothing, {}, 2).title.isEmpty());
}

TEST(NudgeMemory, ReadsOnlyWellTypedKeys) {
  // Each value has the wrong type, and the texts "2" and "true" are not converted, so the defaults
  // remain.
  EXPECT_EQ(NudgeMemory::fromJson(parseJson(std::string_view(R"({"l":5,"i":"2","g":"true"})"))),
            NudgeMemory{});
  const auto two = NudgeMemory::fromJson(parseJson(std::string_view(R"({"i":2})")));
  EXPECT_EQ(two, (NudgeMemory{std::nullopt, 2, false}));
  // Fields at their default are left out, which makes an untouched memory an empty object.
  EXPECT_EQ(dumpJsonUtf8(two.toJson()), R"({"i":2})");
  EXPECT_EQ(dumpJsonUtf8(NudgeMemory{}.toJson()), "{}");
  const auto sent = two.sent(kNudgeNow);
  EXPECT_EQ(sent, (NudgeMemory{kNudgeNow, 3, false}));
  EXPECT_EQ(NudgeMemory::fromJson(sent.toJson()), sent);
}

}  // namespace
}  // namespace nolvex
