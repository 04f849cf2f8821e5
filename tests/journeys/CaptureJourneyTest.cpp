#include <gtest/gtest.h>

#include "journeys/Journey.h"
#include "models/task/TaskBlockX.h"

namespace nolvex::testing {
namespace {

class CaptureJourney : public Journey {};

// A task typed into quick capture lands on the timeline; opened from there, its title, tags and
// notes are edited, and closing and reopening it shows (and the database keeps) every edit.
TEST_F(CaptureJourney, ACapturedTaskIsFoundOnTheTimelineEditedAndKeptOverAReopening) {
  capture(QStringLiteral("Water the plants 11am for 30m"));
  const auto captured = taskTitled(QStringLiteral("Water the plants"));
  ASSERT_TRUE(captured);
  EXPECT_EQ(captured->start, QDateTime(QDate(2025, 6, 10), QTime(11, 0)));
  EXPECT_EQ(captured->end, QDateTime(QDate(2025, 6, 10), QTime(11, 30)));

  // Esc clears the selection and so closes the inspector; the task stays on the timeline.
  press(QKeySequence(Qt::Key_Escape));
  EXPECT_FALSE(sees(QStringLiteral("Title")));
  click(QStringLiteral("Water the plants"));
  const auto title = find(QStringLiteral("Title"));
  ASSERT_TRUE(title);
  EXPECT_EQ(title->value, QStringLiteral("Water the plants"));

  click(*title);
  press(QKeySequence(QKeySequence::SelectAll));
  type(QStringLiteral("Water the ferns"));
  press(QKeySequence(Qt::Key_Return));
  click(QStringLiteral("Tag"));
  type(QStringLiteral("home, garden"));
  press(QKeySequence(Qt::Key_Return));
  click(QStringLiteral("Notes"));
  type(QStringLiteral("Rain water, twice a week"));

  click(QStringLiteral("Close"));
  EXPECT_FALSE(sees(QStringLiteral("Title")));
  click(QStringLiteral("Water the ferns"));
  EXPECT_EQ(find(QStringLiteral("Title"))->value, QStringLiteral("Water the ferns"));
  EXPECT_TRUE(sees(QStringLiteral("garden · home")));
  EXPECT_EQ(find(QStringLiteral("Notes"))->value, QStringLiteral("Rain water, twice a week"));

  const auto stored = taskTitled(QStringLiteral("Water the ferns"));
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->id, captured->id);
  EXPECT_EQ(TaskBlockX::tags(*stored), QStringList({"garden", "home"}));
  EXPECT_EQ(stored->description, QStringLiteral("Rain water, twice a week"));
  EXPECT_EQ(tasks().size(), 1u);
}

}  // namespace
}  // namespace nolvex::testing
