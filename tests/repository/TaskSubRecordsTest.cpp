/*
 * Checks the small value records hung on a task: enum names, levels, history, finished segments,
 * comments, custom fields, tags, files and edit targets. Most tests feed hand-written JSON to a
 * decoder and compare the result with a record built in the test, then encode it again to pin the
 * exact stored text. The decoders are lenient by design: broken text gives an empty list, and a
 * bad element is usually dropped without losing its neighbours. The tests share no state beyond a
 * helper that builds times, so they can run in any order.
 */
#include <gtest/gtest.h>

#include "models/task/CompletedSegment.h"
#include "models/task/EditTargets.h"
#include "models/task/HistoryEvent.h"
#include "models/task/LevelProgress.h"
#include "models/task/StoredFile.h"
#include "models/task/TaskComment.h"
#include "models/task/TaskEnums.h"
#include "models/task/TaskProperty.h"
#include "models/task/TaskTag.h"

namespace nolvex {
namespace {

// Times lie on one fixed day and carry no zone, so Qt treats them as local time. That matches the
// JSON expected below, which has neither an offset nor a trailing Z.
QDateTime local(int hour, int minute, int second = 0, int ms = 0) {
  return QDateTime(QDate(2025, 6, 10), QTime(hour, minute, second, ms));
}

TEST(TaskEnums, NamesAreCaseSensitiveAndFallBackToTheDefault) {
  // Lookup is by exact spelling: "Completed" is the display form, not the stored name, so it falls
  // back to upcoming just as the empty string does.
  EXPECT_EQ(BlockStateX::fromName("Completed"), BlockState::upcoming);
  EXPECT_EQ(BlockStateX::fromName("completed"), BlockState::completed);
  EXPECT_EQ(BlockStateX::fromName(""), BlockState::upcoming);
  EXPECT_EQ(TaskPriorityX::fromName("urgent"), TaskPriority::none);
  EXPECT_EQ(TaskPriorityX::fromName("anyhow"), TaskPriority::anyhow);
  EXPECT_EQ(BlockStateX::label(BlockState::cancelled), "Cancelled");
  EXPECT_EQ(kHistoryEventTypeNames.nameOf(HistoryEventType::ratingSet), "ratingSet");
}

TEST(TaskEnums, GraceFollowsPriority) {
  using std::chrono::microseconds;
  using std::chrono::minutes;
  using std::chrono::seconds;
  // Grace scales with the planned length for some priorities, so one hour makes the shares easy to
  // read: medium gives 720 of 3600 seconds, a fifth, and high gives 1800, a half.
  const microseconds hour = minutes(60);
  EXPECT_EQ(TaskPriorityX::graceDuration(TaskPriority::medium, hour), seconds(720));
  EXPECT_EQ(TaskPriorityX::graceDuration(TaskPriority::high, hour), seconds(1800));
  EXPECT_EQ(TaskPriorityX::graceDuration(TaskPriority::low, hour), seconds(0));
  // For anyhow the length does not matter: a five-minute task still gets a full day.
  EXPECT_EQ(TaskPriorityX::graceDuration(TaskPriority::anyhow, minutes(5)), seconds(86400));
  // The result is in whole microseconds: a fifth of 7 is 1.4, which becomes 1.
  EXPECT_EQ(TaskPriorityX::graceDuration(TaskPriority::medium, microseconds(7)), microseconds(1));
}

TEST(LevelProgressTest, CurveAndBadInput) {
  struct Case {
    double points;
    int level;
    double into;
    double span;
  };
  // Level n is n + 1 points wide, so level 1 covers 0 to 2, level 2 covers 2 to 5 and level 3
  // starts at 5. With 4.9 points the level is 2, with 2.9 of its 3 points earned. Negative, NaN
  // and infinite input count as zero points. Levels stop at 1000, which starts at 999 * 1002 / 2 =
  // 500499, so further points just pile up in into.
  const Case cases[] = {{0, 1, 0, 2},
                        {4.9, 2, 2.9, 3},
                        {5, 3, 0, 4},
                        {-1, 1, 0, 2},
                        {std::nan(""), 1, 0, 2},
                        {INFINITY, 1, 0, 2},
                        {1e6, 1000, 1e6 - 500499, 1001}};
  for (const Case& c : cases) {
    const LevelProgress progress = LevelProgress::fromXp(c.points);
    EXPECT_EQ(progress.level, c.level) << c.points;
    EXPECT_NEAR(progress.into, c.into, 1e-9) << c.points;
    EXPECT_DOUBLE_EQ(progress.span, c.span) << c.points;
  }
  // At the top level into is 499501 against a span of 1001, so the fraction has to be clamped to
  // 1.
  EXPECT_DOUBLE_EQ(LevelProgress::fromXp(1e6).fractionToNext(), 1.0);
  // 3.5 points is level 2 with 1.5 of 3 earned.
  EXPECT_DOUBLE_EQ(LevelProgress::fromXp(3.5).fractionToNext(), 0.5);
}

TEST(HistoryEventTest, RoundTripAndLenientLists) {
  const HistoryEvent event{local(10, 15), HistoryEventType::moved, "Scheduled for 10:30"};
  EXPECT_EQ(
      dumpJson(event.toJson()),
      R"({"timestamp":"2025-06-10T10:15:00.000","type":"moved","detail":"Scheduled for 10:30"})");
  EXPECT_EQ(HistoryEvent::fromJson(event.toJson()), event);
  // A date without a time is a valid timestamp, an unknown type becomes created, and a missing
  // detail becomes empty. Only the timestamp is able to sink an event, as the list below shows.
  const auto odd = HistoryEvent::fromJson(Json::parse(R"({"timestamp":"2025-06-10","type":"x"})"));
  ASSERT_TRUE(odd);
  EXPECT_EQ(odd->type, HistoryEventType::created);
  EXPECT_EQ(odd->detail, "");
  // One broken element is skipped; it never spoils the others.
  const QList<HistoryEvent> events =
      decodeHistory(R"([{"timestamp":"bad"},3,{"type":"moved"},)" + dumpJson(event.toJson()) + "]");
  ASSERT_EQ(events.size(), 1);
  EXPECT_EQ(events[0], event);
  EXPECT_TRUE(decodeHistory("not json").isEmpty());
  EXPECT_TRUE(decodeHistory(R"({"a":1})").isEmpty());
  // Equal events are both kept: history is a log, not a set.
  EXPECT_EQ(decodeHistory(encodeHistory({event, event})).size(), 2);
}

TEST(CompletedSegmentTest, RoundTripAndSkipsBrokenElements) {
  const CompletedSegment segment{local(9, 0), local(9, 30)};
  EXPECT_EQ(encodeCompletedSegments({segment}),
            R"([{"start":"2025-06-10T09:00:00.000","end":"2025-06-10T09:30:00.000"}])");
  // The encoded list loses its opening bracket through mid(1), so its element and closing bracket
  // complete the array begun by the literal. The first element lacks an end and the second has
  // numbers for times, so both are skipped.
  const auto segments =
      decodeCompletedSegments(R"([{"start":"2025-06-10T09:00:00.000"},{"start":1,"end":2},)" +
                              encodeCompletedSegments({segment}).mid(1));
  ASSERT_EQ(segments.size(), 1);
  EXPECT_EQ(segments[0], segment);
}

TEST(TaskCommentTest, DecodingRules) {
  // The text keeps its outer spaces, and an unset edited time leaves its key out of the JSON
  // instead of writing null.
  const TaskComment comment{"c1", "  hello ", local(8, 0), std::nullopt};
  EXPECT_EQ(dumpJson(comment.toJson()),
            R"({"id":"c1","text":"  hello ","at":"2025-06-10T08:00:00.000"})");
  TaskComment edited = comment;
  edited.edited = local(9, 0);
  EXPECT_EQ(decodeComments(encodeComments({edited})), QList<TaskComment>{edited});

  EXPECT_TRUE(decodeComments("   ").isEmpty());
  EXPECT_TRUE(decodeComments(R"({"id":"c1"})").isEmpty());
  EXPECT_TRUE(decodeComments(R"([{"id":"a","text":"x","at":5}])").isEmpty());
  // Wrong types are treated more harshly than bad values: a boolean in edited discards the whole
  // list, including the valid comment before it.
  EXPECT_TRUE(decodeComments(R"([{"id":"a","text":"x","at":"2025-06-10"},)"
                             R"({"id":"b","text":"y","at":"2025-06-10","edited":true}])")
                  .isEmpty());
  // Here the damage stays local. Blank text drops b and a null time drops c, while d survives
  // because an unreadable edited string merely leaves that field unset.
  const auto kept = decodeComments(R"([{"id":"a","text":"x","at":"2025-06-10"},)"
                                   R"({"id":"b","text":"  ","at":"2025-06-10"},)"
                                   R"({"id":"c","text":"z","at":null},)"
                                   R"({"id":"d","text":"w","at":"2025-06-10","edited":"bad"}])");
  ASSERT_EQ(kept.size(), 2);
  EXPECT_EQ(kept[0].id, "a");
  EXPECT_EQ(kept[1].id, "d");
  EXPECT_FALSE(kept[1].edited);
}

TEST(TaskPropertyTest, NamesValuesAndNumbers) {
  // Names are trimmed, lowercased, have inner runs of spaces reduced to one, and are cut at 40
  // characters.
  EXPECT_EQ(TaskProperty::normalizeName("  Due   Date "), "due date");
  EXPECT_EQ(TaskProperty::normalizeName(QString(50, 'a')), QString(40, 'a'));
  // "Owner" and "owner" are the same field once normalised, and the later value wins. The blank
  // name and the bare 7 are skipped.
  const auto fields = TaskProperty::decode(
      R"([{"name":"Owner","value":" ann "},{"name":"owner","value":"bob"},{"name":" "},7])");
  ASSERT_EQ(fields.size(), 1);
  EXPECT_EQ(fields[0], (TaskProperty{"owner", "bob"}));
  EXPECT_TRUE(TaskProperty::decode("{").isEmpty());
  // Encoding normalises names, trims values and sorts by name, so the same fields give the same
  // text whatever order they were added in.
  EXPECT_EQ(TaskProperty::encode({{"b", "2"}, {" A ", " 1 "}}),
            R"([{"name":"a","value":"1"},{"name":"b","value":"2"}])");
  struct Case {
    const char* value;
    std::optional<double> number;
  };
  // Surrounding spaces, hexadecimal, exponents and a missing leading zero are accepted. A decimal
  // comma is not, so "1,5" has no number instead of being read as 1 or 15.
  const Case cases[] = {{" 42 ", 42},       {"-7", -7},           {"0x1F", 31},
                        {"2.5e3", 2500},    {".5", 0.5},          {"abc", std::nullopt},
                        {"", std::nullopt}, {"1,5", std::nullopt}};
  for (const Case& c : cases) {
    EXPECT_EQ((TaskProperty{"n", c.value}).asNumber(), c.number) << c.value;
  }
}

TEST(TaskTagTest, Normalisation) {
  // Runs of characters other than a to z and digits turn into one hyphen, and hyphens at the ends
  // are dropped. So "c++ / rust" becomes "c-rust", the accented letter in "Café" is lost, and "?!"
  // leaves an empty tag.
  const std::pair<const char*, const char*> cases[] = {{" Deep Work ", "deep-work"},
                                                       {"c++ / rust", "c-rust"},
                                                       {"__a__b__", "a-b"},
                                                       {"Café", "caf"},
                                                       {"?!", ""},
                                                       {"a--b", "a-b"},
                                                       {"-lead", "lead"},
                                                       {"trail-", "trail"},
                                                       {"q3-plan", "q3-plan"}};
  for (const auto& [input, expected] : cases) {
    EXPECT_EQ(TaskTag::normalize(QString::fromUtf8(input)), expected) << input;
  }
  EXPECT_EQ(TaskTag::normalize(QString(40, 'x')).size(), 32);
  // Commas and line breaks both separate typed tags; the result is normalised, sorted and free of
  // duplicates.
  EXPECT_EQ(TaskTag::parseInput("Work, home\nwork"), QStringList({"home", "work"}));
  EXPECT_EQ(TaskTag::decode(R"(["b","A","a",3])"), QStringList({"a", "b"}));
  EXPECT_TRUE(TaskTag::decode("oops").isEmpty());
  EXPECT_EQ(TaskTag::encode({"Zed", "alpha", "zed"}), R"(["alpha","zed"])");
}

TEST(StoredFileTest, NameExtensionAndSize) {
  StoredFile file{.path = "/x/y/Report.PDF"};
  EXPECT_EQ(file.name(), "Report.PDF");
  EXPECT_EQ(file.extension(), "pdf");
  // Until a byte count is set, the label says the file is missing.
  EXPECT_EQ(file.sizeLabel(), "missing");
  // Backslashes separate folders too, and a leading dot belongs to the name, so ".profile" has no
  // extension.
  file.path = "C:\\docs\\.profile";
  EXPECT_EQ(file.name(), ".profile");
  EXPECT_EQ(file.extension(), "");
  // The unit is picked from the byte count before rounding. 1048064 bytes are 1023.5 KB and round
  // up to "1024 KB", yet MB starts only at 1048576, where one decimal appears.
  const std::pair<qint64, const char*> sizes[] = {
      {512, "512 B"},       {1023, "1023 B"},     {1024, "1 KB"},     {2048, "2 KB"},
      {1048000, "1023 KB"}, {1048064, "1024 KB"}, {1048576, "1.0 MB"}};
  for (const auto& [bytes, label] : sizes) {
    file.bytes = bytes;
    EXPECT_EQ(file.sizeLabel(), label) << bytes;
  }
}

TEST(EditTargetsTest, ValueSemanticsAndText) {
  const WritingTarget a{"t", 2, "b"};
  EXPECT_EQ(a.toString(), "WritingTarget(t, page 2, block b)");
  EXPECT_EQ((WritingTarget{"t", 1, std::nullopt}).toString(), "WritingTarget(t, page 1)");
  EXPECT_EQ((ChecklistTarget{"t", 3}).toString(), "ChecklistTarget(t, page 3)");
  EXPECT_EQ(a, (WritingTarget{"t", 2, "b"}));
  // Equal targets must hash alike, or a lookup in a Qt hash container would miss them.
  EXPECT_EQ(qHash(a), qHash(WritingTarget{"t", 2, "b"}));
  EXPECT_NE(a, (WritingTarget{"t", 2, std::nullopt}));
}

}  // namespace
}  // namespace nolvex
