/*
 * Sends a range of tools arguments far outside, or just past, what they can hold and checks that
 * each call is refused with the exact range in its message. A single placed task serves as the
 * target for the calls that name one, and goes through all of them in turn. Since nothing may be
 * written, it is read again at the end and compared with the task as created, together with the
 * count of blocks.
 */
#include <gtest/gtest.h>

#include "ToolFixture.h"
#include "data/AppDatabase.h"
#include "state/repository/TaskRepository.h"
#include "state/repository/TaskStore.h"

namespace nolvex {
namespace {

class ToolArgumentRangesTest : public testing::ToolFixture {};

// A number too large for what a tool keeps is refused with the range it may take, whichever tool
// reads it and whether it comes as a number or as text, and nothing is written.
TEST_F(ToolArgumentRangesTest, ANumberOutsideWhatATaskToolKeepsIsRefusedWithItsRange) {
  const QDateTime start(QDate(2025, 6, 11), QTime(9, 0));
  const TaskBlock placed =
      repository()->tasks().createBlock(start, start.addSecs(3600), {.title = "T"}).value();
  // 525600 minutes is 365 days of 24 hours, so the 525601 sent to ripple_move_task is just one
  // minute past the limit.
  const QString shift = "\"minutes\" must be between -525600 and 525600.";
  const QString int64 = "must be between -9223372036854775808 and 9223372036854775807.";
  struct Case {
    const char* tool;
    Json arguments;
    QString refusal;
  };
  const Json id = toUtf8(placed.id);
  // Some values would pass if they were merely cut to 32 bits: 1099511627776 is 2^40 and would
  // become 0, and -4294967298 is -2^32 - 2 and would become -2. The text "-1e999" is beyond even a
  // double, and 18446744073709551616 is 2^64.
  const Case cases[] = {
      {"move_task", {{"id", id}, {"minutes", 1e15}}, shift},
      {"move_task", {{"id", id}, {"minutes", "-1e999"}}, shift},
      {"bulk_move_tasks", {{"ids", Json::array({id})}, {"minutes", -1e15}}, shift},
      {"ripple_move_task", {{"id", id}, {"minutes", 525601}}, shift},
      {"set_task_weekly_target",
       {{"id", id}, {"target", 1099511627776LL}},
       "\"target\" must be between -2147483648 and 2147483647."},
      {"set_task_repeat",
       {{"id", id}, {"days", -4294967298LL}},
       "\"days\" must be between -2147483648 and 3660."},
      {"set_task_rating", {{"id", id}, {"rating", 1e20}}, "\"rating\" must be between 1 and 5."},
      {"schedule_task",
       {{"id", id}, {"durationMinutes", "99999999999999999999"}},
       "\"durationMinutes\" must be between 1 and 525600."},
      {"set_second_clock_offset", {{"minutes", 1e300}}, "\"minutes\" must be between -1560 and 1560."},
      {"list_tasks", {{"limit", 1e20}}, "\"limit\" " + int64},
      {"add_reward", {{"name", "Tea"}, {"cost", "18446744073709551616"}}, "\"cost\" " + int64},
      {"add_occasion",
       {{"date", "2025-07-01"}, {"label", "Trip"}, {"leadDays", -1e19}},
       "\"leadDays\" " + int64},
  };
  // Counted after the task is placed, so an equal count at the end means no call added a block.
  const qsizetype tasksBefore = db().getAllBlocks().value().size();
  for (const Case& c : cases) {
    const Reply reply = call(QString::fromLatin1(c.tool), c.arguments);
    EXPECT_TRUE(reply.isError) << c.tool;
    EXPECT_EQ(reply.text, c.refusal) << c.tool << " " << c.arguments.dump();
  }
  const TaskBlock after = reread(placed.id);
  EXPECT_EQ(after.start, placed.start);
  EXPECT_EQ(after.end, placed.end);
  EXPECT_EQ(after.rating, placed.rating);
  EXPECT_EQ(after.weeklyTarget, placed.weeklyTarget);
  EXPECT_EQ(db().getAllBlocks().value().size(), tasksBefore);
}

}  // namespace
}  // namespace nolvex
