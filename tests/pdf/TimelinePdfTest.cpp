/*
 * Checks the timeline export at two levels. builtTimeline runs the whole export to PDF bytes,
 * which qpdf, pdfinfo and text extraction then read, so those tests need the outside tools.
 * timelinePages stops at the layout and gives JSON pages, where exact positions, sizes, colours
 * and fonts can be compared. Both use the same fixed export time, so the date in the header line
 * is known beforehand. The remaining tests ask undrawableInTimeline which characters no font can
 * draw, and hold it to the same tasks that are printed.
 */
#include <gtest/gtest.h>

#include <QRegularExpression>

#include "PdfTestSupport.h"
#include "core/Clock.h"
#include "models/export/PdfExport.h"
#include "support/ScopedTimeZone.h"

namespace nolvex {
namespace {

using testing::dumpedItems;
using testing::dumpedText;
using testing::pdfLayoutOf;
using testing::pdfText;
using testing::timelineTask;
using testing::unscheduledTask;

// The "exported Mar 3, 2025" in the expected texts comes from this value, so changing the day
// means changing those texts too.
const QDateTime kExportedAt(QDate(2025, 3, 3), QTime(9, 0));

// Local time, as the timeline groups and prints tasks by local day.
QDateTime marchAt(int day, int hour, int minute = 0) {
  return QDateTime(QDate(2025, 3, day), QTime(hour, minute));
}

QByteArray builtTimeline(const std::vector<TaskBlock>& tasks) {
  const FixedClock clock(kExportedAt);
  const Result<QByteArray> bytes = PdfExport::build(tasks, clock).result();
  // A failed export is recorded here and empty bytes are returned, so the calling test runs on and
  // may report further failures that follow from this one. The error is read only when the check
  // fails.
  EXPECT_TRUE(bytes) << bytes.error().toStdString();
  return bytes ? *bytes : QByteArray();
}

std::vector<Json> timelinePages(const std::vector<TaskBlock>& tasks) {
  // No PDF is written on this way, so even long lists can be examined without the outside tools.
  return pdfLayoutOf(PdfExport::timelineContent(tasks, kExportedAt))["pages"]
      .get<std::vector<Json>>();
}

std::vector<std::string> outlineTitles(const QByteArray& pdf) {
  const Json json = testing::qpdfJson(pdf);
  std::vector<std::string> titles;
  // Reads the top level of the outline only; entries nested under another would not be listed.
  for (const Json& entry : json["outlines"]) titles.push_back(entry["title"]);
  return titles;
}

// The dumped text item whose text is exactly this.
Json textItem(const Json& page, const std::string& text) {
  // The whole item must match and the first match wins. A missing text fails the test by itself,
  // so a call whose result is ignored still checks that the text is there.
  for (const Json& item : dumpedItems(page, "text")) {
    if (item["text"] == text) return item;
  }
  ADD_FAILURE() << "no text \"" << text << "\" in " << dumpedText(page);
  return Json::object();
}

std::vector<TaskBlock> scheduledTasks(int count) {
  std::vector<TaskBlock> tasks;
  for (int index = 0; index < count; ++index) {
    // One-minute tasks follow each other from midnight on March 3. A day holds 1440 of them, so
    // Task 1440 opens March 4 and Task 1999 starts there at 09:19. Titles count from 0, so the
    // last of 2000 tasks is Task 1999.
    tasks.push_back(timelineTask(QStringLiteral("Task %1").arg(index),
                                 marchAt(3, 0).addSecs(index * 60),
                                 marchAt(3, 0).addSecs(index * 60 + 60)));
  }
  return tasks;
}

TEST(TimelinePdf, AnEmptyListIsOnePageThatSaysSo) {
  const QByteArray pdf = builtTimeline({});
  // An exit code of 0 means that qpdf found neither errors nor warnings in the file's structure.
  EXPECT_EQ(testing::runPdfTool("qpdf", {"--check", "{pdf}"}, pdf).exitCode, 0);
  const QString text = pdfText(pdf);
  for (const char* expected : {"Nolvex timeline", "0 tasks - exported Mar 3, 2025",
                               "Nothing on the timeline yet.", "Page 1 of 1"}) {
    EXPECT_TRUE(text.contains(QLatin1String(expected))) << expected << " in " << text.toStdString();
  }
  EXPECT_TRUE(testing::runPdfTool("pdfinfo", {"{pdf}"}, pdf).output.contains("Pages:           1"));
  // With no days and no loose tasks there are no headings, and so no outline entries.
  EXPECT_TRUE(outlineTitles(pdf).empty());
}

TEST(TimelinePdf, TheCountLineSaysTaskForOneTask) {
  const QString text =
      pdfText(builtTimeline({timelineTask("Only", marchAt(3, 9), marchAt(3, 10))}));
  EXPECT_TRUE(text.contains(QStringLiteral("1 task - exported Mar 3, 2025"))) << text.toStdString();
  // The plural must not appear for a single task; the empty-list line must be gone as soon as
  // there is one.
  EXPECT_FALSE(text.contains(QStringLiteral("1 tasks")));
  EXPECT_FALSE(text.contains(QStringLiteral("Nothing on the timeline yet.")));
}

TEST(TimelinePdf, OnlyUnscheduledTasksAreListedUnderNotScheduled) {
  const std::vector<TaskBlock> tasks{unscheduledTask("First loose end"),
                                     unscheduledTask("Second loose end"),
                                     unscheduledTask("Third loose end")};
  const QByteArray pdf = builtTimeline(tasks);
  EXPECT_EQ(outlineTitles(pdf), std::vector<std::string>{"Not scheduled"});
  const QString text = pdfText(pdf);
  // The count covers scheduled tasks only, so it says 0 here although three tasks are printed. The
  // empty-list line still stays away, because there is something to show.
  EXPECT_TRUE(text.contains(QStringLiteral("0 tasks - exported")));
  EXPECT_FALSE(text.contains(QStringLiteral("Nothing on the timeline yet.")));
  const Json page = timelinePages(tasks)[0];
  int bullets = 0;
  // The comparison adds 1 for a bullet and 0 for any other mark.
  for (const Json& mark : dumpedItems(page, "mark")) bullets += mark["tag"] == "bullet";
  EXPECT_EQ(bullets, 3);
  // In the order they came, each beside a dot.
  EXPECT_NE(dumpedText(page).find("First loose end Second loose end Third loose end"),
            std::string::npos);
  EXPECT_EQ(textItem(page, "First loose end")["size"], 10);
}

TEST(TimelinePdf, TheTaskLimitStopsAt2000WithANotice) {
  const std::vector<TaskBlock> exactly = scheduledTasks(2000);
  const std::vector<Json> pages = timelinePages(exactly);
  // The count stands on the first page and the notice on the last, so the notice is looked for at
  // both ends. Exactly 2000 tasks are within the limit and must not bring it up.
  EXPECT_EQ(dumpedText(pages.front()).find("Stopped at"), std::string::npos);
  EXPECT_NE(dumpedText(pages.front()).find("2000 tasks - exported"), std::string::npos);
  EXPECT_EQ(dumpedText(pages.back()).find("Stopped at"), std::string::npos);

  std::vector<TaskBlock> beyond = scheduledTasks(2001);
  // An unscheduled task does not use up the limit: it is printed even though the scheduled tasks
  // have passed 2000, and the notice still speaks of 1 more, not 2.
  beyond.push_back(unscheduledTask("Not counted"));
  const QByteArray pdf = builtTimeline(beyond);
  EXPECT_EQ(testing::runPdfTool("qpdf", {"--check", "{pdf}"}, pdf).exitCode, 0);
  const QString text = pdfText(pdf);
  EXPECT_TRUE(text.contains(QStringLiteral("2000 tasks - exported")));
  EXPECT_TRUE(text.contains(
      QStringLiteral("Stopped at 2000 tasks - 1 more are in the JSON and Markdown exports.")));
  EXPECT_TRUE(text.contains(QStringLiteral("Task 1999")));
  // Titles start at 0, so Task 2000 is the 2001st and the first one to be dropped.
  EXPECT_FALSE(text.contains(QStringLiteral("Task 2000")));
  EXPECT_TRUE(text.contains(QStringLiteral("Not counted")));
  const Json notice =
      textItem(timelinePages(beyond).back(),
               "Stopped at 2000 tasks - 1 more are in the JSON and Markdown exports.");
  EXPECT_EQ(notice["size"], 9);
  EXPECT_EQ(notice["color"], Json::array({97, 97, 97}));
}

TEST(TimelinePdf, DaysHaveOutlineEntriesInOrder) {
  // The later day comes first and the loose task sits in the middle, so the expected order can
  // only come from sorting by day, with the unscheduled tasks at the end.
  const QByteArray pdf =
      builtTimeline({timelineTask("Later", marchAt(4, 9), marchAt(4, 10)), unscheduledTask("Loose"),
                     timelineTask("Earlier", marchAt(3, 9), marchAt(3, 10))});
  EXPECT_EQ(outlineTitles(pdf),
            (std::vector<std::string>{"Mar 3, 2025", "Mar 4, 2025", "Not scheduled"}));
  const QString text = pdfText(pdf);
  EXPECT_LT(text.indexOf(QStringLiteral("Earlier")), text.indexOf(QStringLiteral("Later")));
}

TEST(TimelinePdf, TasksSitUnderTheirLocalDay) {
  // Must come before the dates are made, because they are in local time and take their meaning
  // from the zone in force.
  const testing::ScopedTimeZone zone("America/New_York");
  // 23:30 in New York is the next day in UTC; 10:00 is the same day.
  const QDateTime late(QDate(2025, 3, 3), QTime(23, 30));
  const QDateTime morning(QDate(2025, 3, 3), QTime(10, 0));
  // Guards the premise: 23:30 is 04:30 UTC on March 4, while 10:00 is 15:00 UTC on March 3. In a
  // zone where both fell on one UTC day, grouping by UTC would pass unnoticed.
  ASSERT_NE(late.toUTC().date(), morning.toUTC().date());
  const QByteArray pdf =
      builtTimeline({timelineTask("Late call", late, late.addSecs(1800)),
                     timelineTask("Morning run", morning, morning.addSecs(3600))});
  // One entry shows that both tasks share March 3. The call ends at midnight, on the next day, but
  // a task belongs to the day it starts.
  EXPECT_EQ(outlineTitles(pdf), std::vector<std::string>{"Mar 3, 2025"});
  const QString text = pdfText(pdf);
  EXPECT_TRUE(text.contains(QStringLiteral("23:30-00:00"))) << text.toStdString();
  // The late call was passed in first, so this order also shows sorting by start time within a
  // day.
  EXPECT_LT(text.indexOf(QStringLiteral("Morning run")), text.indexOf(QStringLiteral("Late call")));
}

TEST(TimelinePdf, ThePageKeepsItsMarginsColumnsRulesAndFooter) {
  const std::vector<Json> pages =
      timelinePages({timelineTask("One", marchAt(3, 9), marchAt(3, 10)),
                     timelineTask("Two", marchAt(4, 9), marchAt(4, 10)), unscheduledTask("Three")});
  ASSERT_EQ(pages.size(), 1u);
  const Json& page = pages[0];
  EXPECT_DOUBLE_EQ(page["width"].get<double>(), 595.28);
  EXPECT_DOUBLE_EQ(page["height"].get<double>(), 841.89);
  // The footer is among these texts, so it too has to end above the bottom margin of 44.
  for (const Json& item : dumpedItems(page, "text")) {
    EXPECT_GE(item["x"].get<double>(), 40);
    EXPECT_GE(item["y"].get<double>(), 44);
    EXPECT_LE(item["y"].get<double>() + item["height"].get<double>(), 841.89 - 44 + 1e-6);
  }
  std::vector<double> cells;
  for (const Json& mark : dumpedItems(page, "mark")) {
    if (mark["tag"] == "cell") cells.push_back(mark["width"]);
  }
  // Two scheduled rows give three cells each; the unscheduled task has none. 78, 365.28 and 72 add
  // up to 515.28, the page width of 595.28 less two side margins of 40.
  EXPECT_EQ(cells, (std::vector<double>{78, 365.28, 72, 78, 365.28, 72}));
  // A rule 0.2 thick right under each of the three headings, across the content.
  std::vector<Json> rules;
  for (const Json& shape : dumpedItems(page, "shape")) {
    if (shape["tag"] == "rule") rules.push_back(shape);
  }
  // The headings are the two days and the one for unscheduled tasks.
  ASSERT_EQ(rules.size(), 3u);
  const Json heading = textItem(page, "Mar 3, 2025");
  EXPECT_EQ(heading["face"], "Helvetica-Bold");
  EXPECT_EQ(heading["size"], 12);
  EXPECT_NEAR(rules[0]["y"].get<double>(),
              heading["y"].get<double>() + heading["height"].get<double>(), 1e-3);
  EXPECT_NEAR(rules[0]["height"].get<double>(), 0.2, 1e-6);
  EXPECT_NEAR(rules[0]["width"].get<double>(), 515.28, 1e-6);
  const Json footer = textItem(page, "Page 1 of 1");
  EXPECT_EQ(footer["size"], 8);
  EXPECT_EQ(footer["color"], Json::array({117, 117, 117}));
  // The footer is right-aligned: 555.28 is the left margin of 40 plus the content width of 515.28.
  EXPECT_NEAR(footer["x"].get<double>() + footer["width"].get<double>(), 555.28, 1e-3);
  const Json title = textItem(page, "Nolvex timeline");
  EXPECT_EQ(title["face"], "Helvetica-Bold");
  EXPECT_EQ(title["size"], 22);
  EXPECT_EQ(textItem(page, "2 tasks - exported Mar 3, 2025")["color"], Json::array({97, 97, 97}));
}

TEST(TimelinePdf, RowsShowTimeTitleAndOutcome) {
  const Json page =
      timelinePages({timelineTask("Rated", marchAt(3, 9), marchAt(3, 10, 30), "completed", 3),
                     timelineTask("Unrated zero", marchAt(3, 11), marchAt(3, 12), "completed", 0),
                     timelineTask("Plain", marchAt(3, 13), marchAt(3, 14)),
                     timelineTask("Trip", marchAt(5, 0), marchAt(7, 0), "missed")})[0];
  const Json time = textItem(page, "09:00-10:30");
  EXPECT_EQ(time["size"], 9);
  EXPECT_EQ(time["color"], Json::array({97, 97, 97}));
  EXPECT_DOUBLE_EQ(time["x"].get<double>(), 40);
  // The time range is drawn as it comes: the middle dot stays.
  EXPECT_DOUBLE_EQ(textItem(page, "All day · 2 days")["x"].get<double>(), 40);
  const Json title = textItem(page, "Rated");
  EXPECT_EQ(title["size"], 10);
  // The title column starts after the left margin and the time column, 40 + 78.
  EXPECT_DOUBLE_EQ(title["x"].get<double>(), 118);
  // Time and title share their upper edge although their sizes are 9 and 10.
  EXPECT_NEAR(title["y"].get<double>() - time["y"].get<double>(), 0, 1e-6);
  const Json outcome = textItem(page, "Completed - ***");
  EXPECT_EQ(outcome["size"], 9);
  EXPECT_DOUBLE_EQ(outcome["x"].get<double>(), 40 + 78 + 365.28);
  // A rating of zero leaves the label and dash without stars. The match is on the whole item, so
  // "Completed - ***" from the first row cannot satisfy it.
  textItem(page, "Completed -");
  textItem(page, "Upcoming");
  textItem(page, "Missed");
  // Completed titles are struck through, the others not.
  std::vector<Json> strikes;
  for (const Json& shape : dumpedItems(page, "shape")) {
    if (shape["tag"] == "strike") strikes.push_back(shape);
  }
  // The two strikes belong to "Rated" and "Unrated zero". The first is as wide as its title and
  // runs between the title's top and its baseline, so it crosses the letters rather than
  // underlining them.
  ASSERT_EQ(strikes.size(), 2u);
  EXPECT_DOUBLE_EQ(strikes[0]["x"].get<double>(), title["x"].get<double>());
  EXPECT_NEAR(strikes[0]["width"].get<double>(), title["width"].get<double>(), 1e-6);
  EXPECT_GT(strikes[0]["y"].get<double>(), title["y"].get<double>());
  EXPECT_LT(strikes[0]["y"].get<double>(), title["baseline"].get<double>());
}

TEST(TimelinePdf, TitlesAreFoldedTrimmedAndShapedWhereTheStandardFontsLackGlyphs) {
  const std::vector<TaskBlock> tasks{
      timelineTask(QStringLiteral("“x”—…"), marchAt(3, 9), marchAt(3, 10)),
      timelineTask(QStringLiteral("   "), marchAt(3, 10), marchAt(3, 11)),
      timelineTask(QStringLiteral("Tea 😀 time"), marchAt(3, 11), marchAt(3, 12)),
      unscheduledTask(QStringLiteral("  Ā and ÿ  "))};
  const Json page = timelinePages(tasks)[0];
  // Folded Latin-1 stays in the standard face; a title beyond it is drawn in an installed font.
  EXPECT_FALSE(textItem(page, "\"x\"-...").contains("font"));
  // A title of spaces only is empty once trimmed and gets the substitute text.
  EXPECT_FALSE(textItem(page, "Untitled task").contains("font"));
  // The whole title moves to the installed font, not just the character that needs it. These two
  // checks hold only on a machine with DejaVu Sans. In the second title ÿ is the last Latin-1
  // character and Ā the first one past it.
  EXPECT_EQ(textItem(page, "Tea 😀 time").value("font", ""), "DejaVu Sans");
  EXPECT_EQ(textItem(page, "Ā and ÿ").value("font", ""), "DejaVu Sans");
}

TEST(TimelinePdf, TheGlyphCheckNamesWhatCameOutBlankOnce) {
  // No font has a glyph for an unassigned code point or an unpaired surrogate.
  TaskBlock deleted = timelineTask(QStringLiteral("Gone \u0380"), marchAt(3, 8), marchAt(3, 9));
  // Deleted tasks carry code points of their own, so if the check looked at them, their characters
  // would show up in the list as extra entries.
  deleted.deleted = true;
  TaskBlock deletedLoose = unscheduledTask(QStringLiteral("Gone too \u0381"));
  deletedLoose.deleted = true;
  // The unscheduled title is passed first but its character is expected last. U+2FFFF stands twice
  // in one title and is listed once, and the third title has only characters that can be drawn.
  // 0xD83D alone is the first half of a surrogate pair, reported as it is.
  const std::vector<TaskBlock> tasks{
      unscheduledTask(QStringLiteral("\u0379 first")),
      timelineTask(QStringLiteral("Party 😀 \U0002FFFF \U0002FFFF"), marchAt(3, 9), marchAt(3, 10)),
      timelineTask(QStringLiteral("ÿ “quoted” — Ā fine"), marchAt(3, 10), marchAt(3, 11)),
      timelineTask(QStringLiteral("lone ") + QChar(0xD83D), marchAt(3, 11), marchAt(3, 12)),
      deleted,
      deletedLoose};
  // Scheduled titles first, then the unscheduled ones; a pair is one character.
  EXPECT_EQ(PdfExport::undrawableInTimeline(tasks),
            (QStringList{QStringLiteral("\U0002FFFF"), QString(QChar(0xD83D)),
                         QStringLiteral("\u0379")}));
  const Json page = timelinePages(tasks)[0];
  EXPECT_EQ(dumpedText(page).find("Gone"), std::string::npos);
  EXPECT_TRUE(PdfExport::undrawableInTimeline({}).isEmpty());
}

TEST(TimelinePdf, TheGlyphCheckCountsOnlyThePrintedTasks) {
  std::vector<TaskBlock> tasks = scheduledTasks(2000);
  // These 2000 tasks fill the limit, so this one, last in the list and by date, is not printed and
  // its character is not reported. The unscheduled task added next is outside the limit, so the
  // same character then counts.
  tasks.push_back(timelineTask(QStringLiteral("Beyond \u0378"), marchAt(9, 9), marchAt(9, 10)));
  EXPECT_TRUE(PdfExport::undrawableInTimeline(tasks).isEmpty());
  tasks.push_back(unscheduledTask(QStringLiteral("Loose \u0378")));
  EXPECT_EQ(PdfExport::undrawableInTimeline(tasks), QStringList{QStringLiteral("\u0378")});
}

TEST(TimelinePdf, AThreePageTimelineNumbersItsPages) {
  std::vector<TaskBlock> tasks;
  // 16 days of 4 tasks make 64 rows and 16 day headings, enough for three pages. Changes to row or
  // heading heights can alter the page count and so break this test.
  for (int day = 1; day <= 16; ++day) {
    for (int hour = 8; hour < 12; ++hour) {
      tasks.push_back(timelineTask(QStringLiteral("Day %1 hour %2").arg(day).arg(hour),
                                   marchAt(day, hour), marchAt(day, hour, 45)));
    }
  }
  const std::vector<Json> pages = timelinePages(tasks);
  // Stops the test on a wrong count, since the loop below indexes three pages.
  ASSERT_EQ(pages.size(), 3u);
  for (int number = 1; number <= 3; ++number) {
    textItem(pages[number - 1], "Page " + std::to_string(number) + " of 3");
  }
  const QString text = pdfText(builtTimeline(tasks));
  EXPECT_TRUE(text.contains(QStringLiteral("Page 3 of 3")));
  EXPECT_EQ(outlineTitles(builtTimeline(tasks)).size(), 16u);
}

TEST(TimelinePdf, ADamagedRatingPrintsABoundedRowOfStars) {
  const Json page = timelinePages(
      {timelineTask("Rated", marchAt(3, 9), marchAt(3, 10), "completed", qint64{1} << 40),
       timelineTask("Negative", marchAt(3, 11), marchAt(3, 12), "partial", -4)})[0];
  // Ten stars at most, wrapping under the label in the narrow column.
  textItem(page, "Completed -");
  textItem(page, "**********");
  textItem(page, "Partial -");
}

}  // namespace
}  // namespace nolvex
