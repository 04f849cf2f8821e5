/*
 * Creates tasks through the store and checks how the learning and tutor objects from the same
 * container respond.
 */
#include <gtest/gtest.h>

#include "RepositoryFixture.h"
#include "state/companion/CompanionTeachingCells.h"
#include "state/repository/TaskStore.h"

namespace nolvex::testing {
namespace {

class CompanionTeaching : public RepositoryFixture {};

TEST_F(CompanionTeaching, NewTasksAreCountedReadAndOfferedToALesson) {
  auto learning = container().read(companionLearningProvider);
  auto tutor = container().read(companionTutorProvider);

  ASSERT_TRUE(repo().tasks().createBlock(at(7), at(7), {.title = "Before any lesson"}));
  EXPECT_EQ(learning->tasks(), 1);
  // The title has three words.
  EXPECT_EQ(learning->words(), 3);
  EXPECT_FALSE(tutor->lesson());

  // This title opens a lesson, and its name is kept in lower case.
  ASSERT_TRUE(repo().tasks().createBlock(at(8), at(8), {.title = "/upgrade Morning"}));
  ASSERT_TRUE(tutor->lesson());
  EXPECT_EQ(tutor->lesson()->name, "morning");

  // While the lesson is open, a new task becomes a step; 9:00 to 9:20 gives 20 minutes.
  ASSERT_TRUE(repo().tasks().createBlock(at(9), at(9, 20), {.title = "Stretch"}));
  ASSERT_TRUE(tutor->lesson());
  ASSERT_EQ(tutor->lesson()->steps.size(), 1);
  EXPECT_EQ(tutor->lesson()->steps[0].text, "Stretch");
  EXPECT_EQ(tutor->lesson()->steps[0].duration, 20);
  // The command task counts too.
  EXPECT_EQ(learning->tasks(), 3);
}

}  // namespace
}  // namespace nolvex::testing
