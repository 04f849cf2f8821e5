/*
 * Follows a routine from being taught to being stored. A typed command yields the lesson name,
 * CompanionTutor::watch opens a lesson, saw adds the tasks that pass its checks, and finish turns
 * them into a CompanionRoutine. Without an open lesson, saw refuses and finish returns nothing.
 * The last tests cover merging a routine into the stored list and reading such lists back from
 * damaged JSON.
 */
#include <gtest/gtest.h>

#include "models/companion/CompanionTutor.h"
#include "support/AppFixture.h"

namespace nolvex {
namespace {

const QDateTime kRoutineNow = testing::defaultTestNow();

QDateTime at(int hour, int minute) {
  return QDateTime(kRoutineNow.date(), QTime(hour, minute));
}

RoutineStep step(const char* text, int offset) {
  return {text, offset, 15, {}};
}

CompanionRoutine routine(const QString& name, int timesTaught = 1) {
  return {name, {step("a", 0)}, 0, timesTaught};
}

TEST(LessonNameIn, FindsTheNameAfterTheCommand) {
  // The command may have spaces before it and any case, but must be followed by a space or the end
  // of the title; a tab does not count. A bare command gives an empty name, which is different
  // from no command at all.
  const struct {
    const char* title;
    std::optional<QString> name;
  } cases[] = {{"  /UPGRADE morning  ", QStringLiteral("morning")},
               {"/upgrade", QStringLiteral("")},
               {"/upgrade   Evening Wind-down ", QStringLiteral("Evening Wind-down")},
               {"/upgrades", std::nullopt},
               {"please /upgrade me", std::nullopt},
               {"/upgrade\tmorning", std::nullopt}};
  for (const auto& c : cases)
    EXPECT_EQ(lessonNameIn(QString::fromUtf8(c.title)), c.name) << c.title;
}

TEST(CompanionTutor, LessonCollectsStepsUntilFull) {
  CompanionTutor tutor;
  EXPECT_FALSE(tutor.saw(600, kRoutineNow, at(9, 0), "Stretch"));
  tutor.watch("  Morning ", kRoutineNow);
  // The lesson name is trimmed and put in lowercase.
  EXPECT_EQ(tutor.lesson()->name, "morning");
  EXPECT_FALSE(tutor.saw(600, kRoutineNow, at(9, 0), "   "));
  // Neither the blank title nor the command itself becomes a step, so the lesson still has room
  // for twenty.
  EXPECT_FALSE(tutor.saw(600, kRoutineNow, at(9, 0), "/upgrade other"));
  for (int i = 0; i < 20; ++i)
    EXPECT_TRUE(tutor.saw(600, kRoutineNow, at(9, i), QString::number(i)));
  EXPECT_FALSE(tutor.saw(600, kRoutineNow, at(10, 0), "21st"));
  EXPECT_EQ(tutor.lesson()->steps.size(), 20);
}

TEST(CompanionTutor, StepLengthsAreWholeMinutesWithAFloor) {
  CompanionTutor tutor;
  tutor.watch("x", kRoutineNow);
  tutor.saw(40, kRoutineNow, at(8, 0), "short");
  tutor.saw(90 * 60 + 50, kRoutineNow, at(8, 5), "long");
  const auto& steps = tutor.lesson()->steps;
  // 40 seconds hold no whole minute and become 15, not 1. 5450 seconds are cut to 90 minutes.
  EXPECT_EQ(steps[0].duration, 15);
  EXPECT_EQ(steps[1].duration, 90);
  // During a lesson, offsets count minutes from midnight: 8:05 is 485. Only finish makes them
  // relative to the first step.
  EXPECT_EQ(steps[1].offset, 8 * 60 + 5);
}

TEST(CompanionTutor, LessonExpiresAfterFourHours) {
  CompanionTutor tutor;
  tutor.watch("x", kRoutineNow);
  EXPECT_TRUE(tutor.saw(60, kRoutineNow.addSecs(14399), at(9, 0), "in time"));
  // The second argument is the clock for expiry. At exactly 14400 seconds the step is refused and
  // the lesson is dropped.
  EXPECT_FALSE(tutor.saw(60, kRoutineNow.addSecs(14400), at(9, 0), "too late"));
  EXPECT_FALSE(tutor.lesson());
}

TEST(CompanionTutor, FinishSortsStepsAndCountsFromTheFirst) {
  CompanionTutor tutor;
  EXPECT_FALSE(tutor.finish());
  tutor.watch("", kRoutineNow);
  // A lesson without steps makes no routine.
  EXPECT_FALSE(tutor.finish());
  tutor.watch("", kRoutineNow);
  tutor.saw(600, kRoutineNow, at(9, 30), "Emails");
  tutor.saw(600, kRoutineNow, at(8, 0), "Coffee");
  tutor.saw(600, kRoutineNow, at(8, 15), "Walk");
  const auto made = tutor.finish();
  ASSERT_TRUE(made);
  EXPECT_FALSE(tutor.lesson());
  // With no name given, the first task seen provides it in lowercase, not "Coffee", which comes
  // first only after sorting.
  EXPECT_EQ(made->name, "emails");
  ASSERT_EQ(made->steps.size(), 3);
  EXPECT_EQ(made->steps[0].text, "Coffee");
  EXPECT_EQ(made->steps[1].offset, 15);
  // 9:30 lies 90 minutes after the earliest step at 8:00.
  EXPECT_EQ(made->steps[2].offset, 90);
  EXPECT_EQ(dumpJsonUtf8(made->toJson()),
            R"({"n":"emails","r":0,"s":[{"t":"Coffee","o":0,"d":10},{"t":"Walk","o":15,"d":10},)"
            R"({"t":"Emails","o":90,"d":10}]})");
}

TEST(CompanionRoutine, MergeReplacesByNameAndKeeps24) {
  CompanionRoutineList stored{routine("a"), routine("b", 3), routine("c")};
  auto retaught = routine("b");
  retaught.steps = {step("new", 0)};
  EXPECT_TRUE(CompanionRoutine::isCorrection(stored, "b"));
  // The lookup respects case, so "B" does not find the stored "b".
  EXPECT_FALSE(CompanionRoutine::isCorrection(stored, "B"));
  const auto merged = CompanionRoutine::merge(stored, retaught);
  ASSERT_EQ(merged.size(), 3);
  EXPECT_EQ(merged.back().name, "b");
  // The stored count of 3 goes up by one, while the steps are replaced and the routine moves to
  // the end.
  EXPECT_EQ(merged.back().timesTaught, 4);
  EXPECT_EQ(merged.back().steps, retaught.steps);
  EXPECT_EQ(stored.size(), 3);

  CompanionRoutineList full;
  for (int i = 0; i < 24; ++i) full.append(routine(QString::number(i)));
  const auto capped = CompanionRoutine::merge(full, routine("new"));
  ASSERT_EQ(capped.size(), 24);
  // At 24 entries the front one, "0", makes room for the new routine.
  EXPECT_EQ(capped.front().name, "1");
  EXPECT_EQ(capped.back().name, "new");
}

TEST(CompanionRoutine, DecodesStoredListsLeniently) {
  // Only "x" remains: a blank name, an empty step list and a missing one each drop the routine.
  // Within "x", steps with blank or no text are dropped, a length of 0 becomes 15 and the
  // unreadable offset becomes 0.
  const Json stored = parseJson(std::string_view(
      R"([{"n":"x","g":0,"s":[{"t":"a","d":0,"o":"late","g":["k",4]},{"t":" "},{"d":5}]},)"
      R"({"n":"  ","s":[{"t":"a"}]},{"n":"empty","s":[]},{"n":"none"}])"));
  // The list is passed as dumped text inside a Json value, a form that decodeAll unpacks too.
  const auto routines = CompanionRoutine::decodeAll(Json(dumpJsonUtf8(stored)));
  ASSERT_EQ(routines.size(), 1);
  EXPECT_EQ(routines[0].timesTaught, 1);
  ASSERT_EQ(routines[0].steps.size(), 1);
  EXPECT_EQ(routines[0].steps[0].duration, 15);
  EXPECT_EQ(routines[0].steps[0].offset, 0);
  EXPECT_EQ(routines[0].steps[0].g, QStringList{"k"});
  EXPECT_TRUE(CompanionRoutine::decodeAll(Json(42)).isEmpty());
}

}  // namespace
}  // namespace nolvex
