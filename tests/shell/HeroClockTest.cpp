/*
 * Checks the pure functions behind the hero clock: its texts, its style cycle, the delay to its
 * next tick and the note under it. Times are passed in as arguments, so no clock is faked. The
 * note is built in steps: upNextTask picks a task, upNextNote words it, and clockNoteAt puts a
 * running focus session before it.
 */
#include <gtest/gtest.h>

#include "state/shell/HeroClock.h"

namespace nolvex {
namespace {

TEST(HeroClockTextsTest, TwelveAndTwentyFourHourForms) {
  const ClockTexts halfPastMidnight = clockTexts(QTime(0, 30, 5), false, false);
  EXPECT_EQ(halfPastMidnight.hour, "12");
  EXPECT_EQ(halfPastMidnight.minute, "30");
  EXPECT_EQ(halfPastMidnight.amPm, "AM");
  EXPECT_FALSE(halfPastMidnight.second);
  EXPECT_EQ(clockTexts(QTime(12, 0), false, false).amPm, "PM");
  const ClockTexts day = clockTexts(QTime(0, 30, 5), true, true);
  EXPECT_EQ(day.hour, "00");
  EXPECT_EQ(day.second, "05");
  EXPECT_FALSE(day.amPm);
  // The face pads the hour to two digits, whereas shortClockTime gives "9:05 AM" for the same
  // time.
  EXPECT_EQ(clockTexts(QTime(9, 5), false, false).hour, "09");
  EXPECT_EQ(clockDateLine(QDate(2026, 12, 15)), QString::fromUtf8("TUESDAY  ·  DECEMBER 15"));
}

TEST(HeroClockTextsTest, StylesCycleAndTicksLandAfterTheMark) {
  EXPECT_EQ(nextClockStyle("editorial"), "minimal");
  EXPECT_EQ(nextClockStyle("minimal"), "glass");
  EXPECT_EQ(nextClockStyle("glass"), "bold");
  EXPECT_EQ(nextClockStyle("bold"), "editorial");
  // An unknown style moves on to editorial, yet its label below reads "Glass".
  EXPECT_EQ(nextClockStyle("neon"), "editorial");
  EXPECT_EQ(clockStyleLabel("bold"), "Studio");
  EXPECT_EQ(clockStyleLabel("neon"), "Glass");
  // With seconds, 10 ms remain to the mark and the tick comes 15 ms after it. Without them, 1500
  // ms remain to the full minute and the tick comes 25 ms after it.
  EXPECT_EQ(msUntilClockTick(QTime(10, 0, 59, 990), true), 25);
  EXPECT_EQ(msUntilClockTick(QTime(10, 0, 58, 500), false), 1525);
  EXPECT_EQ(shortClockTime(QTime(9, 5), false), "9:05 AM");
  EXPECT_EQ(shortClockTime(QTime(21, 5), true), "21:05");
  // 429 = 7 × 60 + 9, and 3723 = 3600 + 2 × 60 + 3. Hours appear only when there are some, and a
  // negative time reads as zero.
  EXPECT_EQ(elapsedClockText(429), "07:09");
  EXPECT_EQ(elapsedClockText(3723), "1:02:03");
  EXPECT_EQ(elapsedClockText(-4), "00:00");
}

// The title doubles as the id, so tasks in one list need different titles.
TaskBlock task(const QString& title, const QDateTime& start, int minutes,
               const QString& state = "upcoming") {
  TaskBlock block;
  block.id = title;
  block.title = title;
  block.start = start;
  block.end = start.addSecs(minutes * 60);
  block.state = state;
  return block;
}

TEST(HeroClockUpNextTest, RunningWinsThenEarliestNext) {
  const QDateTime now = QDateTime::fromSecsSinceEpoch(1'750'000'000);
  const TaskBlocks blocks{
      task("soon", now.addSecs(60), 30), task("running", now.addSecs(-3600), 120),
      task("done", now.addSecs(-60), 30, "completed"), task("later", now.addSecs(600), 30)};
  EXPECT_EQ(upNextTask(blocks, now)->title, "running");
  // "done" spans now as well but is skipped as completed, so the task 60 seconds away wins over
  // the one 600 away.
  EXPECT_EQ(upNextTask({blocks[0], blocks[2], blocks[3]}, now)->title, "soon");
  EXPECT_FALSE(upNextTask({blocks[2]}, now));
  EXPECT_EQ(upNextNote(blocks[1], now, false), QString::fromUtf8("Now  ·  running"));
  qputenv("TZ", "UTC");
  // Makes the C library take up the changed TZ, so that local times match the UTC ones below. The
  // setting lasts for the rest of the process.
  tzset();
  const QDateTime nineOhFive = QDateTime(QDate(2026, 1, 2), QTime(9, 5), Qt::UTC);
  EXPECT_EQ(upNextNote(task("", nineOhFive, 10), nineOhFive.addSecs(-60), false),
            QString::fromUtf8("Up next  ·  Untitled at 9:05 AM"));
}

TEST(HeroClockNoteTest, ARunningFocusSessionWinsOverTheTask) {
  const QDateTime now = QDateTime::fromSecsSinceEpoch(1'750'000'000);
  const TaskBlock soon = task("Write", now.addSecs(600), 30);
  struct Case {
    const char* name;
    // Empty when no session runs; the task then supplies the note.
    std::optional<qint64> focusSeconds;
    std::optional<TaskBlock> upNext;
    std::optional<ClockNoteText> note;
  };
  const Case cases[] = {
      {"running, with a task", 429, soon,
       ClockNoteText{QString::fromUtf8("Focus session  ·  07:09"), true}},
      {"running, alone", 3723, std::nullopt,
       ClockNoteText{QString::fromUtf8("Focus session  ·  1:02:03"), true}},
      {"no session", std::nullopt, soon, ClockNoteText{upNextNote(soon, now, true), false}},
      {"nothing", std::nullopt, std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(clockNoteAt(c.focusSeconds, c.upNext, now, true), c.note) << c.name;
  }
}

}  // namespace
}  // namespace nolvex
