/*
 * Pins how tool arguments are read from Json, and how schemas and hints are written for agents.
 * Most checks put one value under the key "k", pass it to a reader and compare either the result
 * or the sentence of the RpcInvalidParams it throws. Optional readers answer null with an empty
 * optional, while required ones refuse it. The date tests that involve a zone change the TZ of the
 * process, so they have a fixture of their own. Schemas and hints are compared as dumped text,
 * which makes the order of their keys part of the expectation.
 */
#include <gtest/gtest.h>

#include "mcp/McpToolHints.h"
#include "mcp/RpcInvalidParams.h"
#include "mcp/ToolArgs.h"
#include "mcp/tools/ToolSchema.h"

#include <QDateTime>
#include <ctime>

namespace nolvex {
namespace {

// The refusal sentence a reader throws for {"k": <value>}, or "" when it accepts it.
template <class Read>
QString refusal(std::string_view value, Read read) {
  // The value is pasted in as raw Json, so 5 is a number while a text needs its own escaped
  // quotes.
  const Json args = Json::parse(std::string(R"({"k":)") + std::string(value) + "}");
  try {
    read(args);
    return {};
  } catch (const RpcInvalidParams& e) {
    // Only this exception counts as a refusal. Any other escapes and fails the test.
    return e.message();
  }
}

Json argsWith(std::string_view value) {
  return Json::parse(std::string(R"({"k":)") + std::string(value) + "}");
}

TEST(ToolArgsTest, ReadsWholeNumbersAndRefusesEverythingElse) {
  // Text may carry spaces, a plus sign or a hex prefix: "0x1F" is 16 + 15 = 31. The last two cases
  // are the ends of the 64-bit range, which must not pass through a double and lose digits.
  const std::vector<std::pair<std::string_view, qint64>> accepted = {
      {"5", 5},
      {"5.0", 5},
      {"\"5\"", 5},
      {"\" 7 \"", 7},
      {"-3", -3},
      {"\"+4\"", 4},
      {"\"0x1F\"", 31},
      {"-0.0", 0},
      {"9223372036854775807", std::numeric_limits<qint64>::max()},
      {"\"-9223372036854775808\"", std::numeric_limits<qint64>::min()},
  };
  for (const auto& [value, expected] : accepted)
    EXPECT_EQ(optionalInt(argsWith(value), "k"), expected) << value;
  // Text follows stricter rules than numbers: 5.0 is accepted as a number above, but the text
  // "5.0" is refused, as is "1e3". Hex needs at least one digit and nothing after the digits, and
  // only ASCII digits count.
  for (std::string_view value : {"5.5", "\"five\"", "\"\"", "true", "[]", "{}", "\"5.0\"",
                                 "\"1e3\"", "\"0x\"", "\"٣\"", "\"0x1g\""})
    EXPECT_EQ(refusal(value, [](const Json& a) { return optionalInt(a, "k"); }),
              "\"k\" must be a whole number")
        << value;
  // Null and a missing key mean the same to an optional reader: no value, and no refusal.
  EXPECT_FALSE(optionalInt(argsWith("null"), "k"));
  EXPECT_FALSE(optionalInt(Json::object(), "k"));
  EXPECT_EQ(refusal("null", [](const Json& a) { return requiredInt(a, "k"); }),
            "\"k\" is required and must be a whole number");
  // When a value is there but wrong, the required reader uses the optional reader's sentence. "Is
  // required" is kept for a missing one.
  EXPECT_EQ(refusal("\"x\"", [](const Json& a) { return requiredInt(a, "k"); }),
            "\"k\" must be a whole number");
  EXPECT_EQ(requiredInt(argsWith("\"12\""), "k"), 12);
}

// A whole number outside what the argument may hold is named as such, with the range, however
// far outside it lies: never as a missing value or as something other than a whole number.
TEST(ToolArgsTest, SaysTheRangeOfAWholeNumberOutsideIt) {
  struct Case {
    std::string_view value;
    IntRange range;
    // An empty text stands for the 64-bit sentence below, which belongs to the cases with a
    // default range.
    const char* refusal;
  };
  const QString int64Range =
      "\"k\" must be between -9223372036854775808 and 9223372036854775807.";
  // These values would mislead a reader that converts before checking. 18446744073709551615 is
  // 2^64 - 1 and would turn into -1 as a signed number, and 1099511627776 is 2^40, whose low 32
  // bits are all zero. 1e300 is whole but fits no integer type, so it too must be answered with
  // the range.
  const Case cases[] = {
      {"0", {1, 5}, "\"k\" must be between 1 and 5."},
      {"6", {1, 5}, "\"k\" must be between 1 and 5."},
      {"\"6\"", {1, 5}, "\"k\" must be between 1 and 5."},
      {"6.0", {1, 5}, "\"k\" must be between 1 and 5."},
      {"1e300", {1, 5}, "\"k\" must be between 1 and 5."},
      {"-1e300", {1, 5}, "\"k\" must be between 1 and 5."},
      {"18446744073709551615", {1, 5}, "\"k\" must be between 1 and 5."},
      {"\"99999999999999999999\"", {1, 5}, "\"k\" must be between 1 and 5."},
      {"\"0x10000000000000000\"", {1, 5}, "\"k\" must be between 1 and 5."},
      {"1099511627776", IntRange::of<int>(), "\"k\" must be between -2147483648 and 2147483647."},
      {"-2147483649", IntRange::of<int>(), "\"k\" must be between -2147483648 and 2147483647."},
      {"9223372036854775808", {}, ""},
      {"\"9223372036854775808\"", {}, ""},
      {"\"-9223372036854775809\"", {}, ""},
      {"1e19", {}, ""},
  };
  for (const Case& c : cases) {
    const QString expected = *c.refusal ? QString::fromUtf8(c.refusal) : int64Range;
    EXPECT_EQ(refusal(c.value, [&](const Json& a) { return optionalInt(a, "k", c.range); }),
              expected)
        << c.value;
    // Both readers must give the same sentence, since the value is present and only its size is
    // wrong.
    EXPECT_EQ(refusal(c.value, [&](const Json& a) { return requiredInt(a, "k", c.range); }),
              expected)
        << c.value;
  }
  // The ends of a range are inside it.
  EXPECT_EQ(optionalInt(argsWith("5"), "k", {1, 5}), 5);
  // The lowest int is given as text, which shows that the range applies to text in the same way
  // and that its lower end is included.
  EXPECT_EQ(requiredInt(argsWith("\"-2147483648\""), "k", IntRange::of<int>()),
            std::numeric_limits<int>::min());

  const auto shift = [](std::string_view value) {
    return refusal(value, [](const Json& a) { return requiredDouble(a, "k", {-525600, 525600}); });
  };
  // "1e999" overflows a double, yet with a range it is reported as outside it. Without a range the
  // same text is refused as not being a number, as the next test shows.
  for (std::string_view value : {"1e15", "-525600.5", "\"1e999\"", "\"-1e999\""})
    EXPECT_EQ(shift(value), "\"k\" must be between -525600 and 525600.") << value;
  // These have no size to compare with the range, so the sentence is about the type.
  for (std::string_view value : {"null", "\"soon\"", "\"nan\""})
    EXPECT_EQ(shift(value), "\"k\" is required and must be a number") << value;
  EXPECT_EQ(requiredDouble(argsWith("\"-525600\""), "k", {-525600, 525600}), -525600.0);
}

TEST(ToolArgsTest, ReadsFiniteNumbersOnly) {
  EXPECT_EQ(optionalDouble(argsWith("2"), "k"), 2.0);
  EXPECT_EQ(optionalDouble(argsWith("\"2.5\""), "k"), 2.5);
  EXPECT_EQ(optionalDouble(argsWith("\" -1e-2 \""), "k"), -0.01);
  EXPECT_EQ(optionalDouble(argsWith("\".5\""), "k"), 0.5);
  EXPECT_FALSE(optionalDouble(argsWith("null"), "k"));
  // Hex is refused here although the whole-number reader takes it, and the spellings of infinity
  // and not-a-number are refused in any case.
  for (std::string_view value : {"\"two\"", "\"NaN\"", "\"Infinity\"", "\"-inf\"", "\"1e999\"",
                                 "\"0x10\"", "\"\"", "true", "[1]"})
    EXPECT_EQ(refusal(value, [](const Json& a) { return optionalDouble(a, "k"); }),
              "\"k\" must be a number")
        << value;

  const auto required = [](std::string_view value) {
    return refusal(value, [](const Json& a) { return requiredDouble(a, "k"); });
  };
  const std::vector<std::pair<std::string_view, double>> accepted = {
      {"120", 120.0}, {"\"12.5\"", 12.5}, {"\" 3 \"", 3.0}, {"\"-4e1\"", -40.0}};
  for (const auto& [value, expected] : accepted)
    EXPECT_EQ(requiredDouble(argsWith(value), "k"), expected) << value;
  // Unlike requiredInt, this reader has one sentence for both a missing and a malformed value.
  for (std::string_view value :
       {"\"12px\"", "true", "\"\"", "null", "\"nan\"", "\"inf\"", "\"1e999\""})
    EXPECT_EQ(required(value), "\"k\" is required and must be a number") << value;
  // The lambda ignores its argument and reads an empty object, which covers an absent key as
  // opposed to a null one. The sentence names the key that was asked for.
  EXPECT_EQ(refusal("1", [](const Json&) { return requiredDouble(Json::object(), "x"); }),
            "\"x\" is required and must be a number");
}

TEST(ToolArgsTest, ReadsBooleansAndStrings) {
  EXPECT_EQ(optionalBool(argsWith("true"), "k"), true);
  EXPECT_EQ(optionalBool(argsWith("\"false\""), "k"), false);
  EXPECT_FALSE(optionalBool(argsWith("null"), "k"));
  // Booleans are not trimmed and their case counts, so " true" and "TRUE" are refused, as are the
  // numbers 0 and 1.
  for (std::string_view value : {"\"TRUE\"", "\"yes\"", "1", "0", "\" true\""})
    EXPECT_EQ(refusal(value, [](const Json& a) { return optionalBool(a, "k"); }),
              "\"k\" must be true or false")
        << value;
  EXPECT_EQ(requiredBool(argsWith("\"true\""), "k"), true);
  EXPECT_EQ(requiredBool(argsWith("false"), "k"), false);
  EXPECT_EQ(refusal("null", [](const Json& a) { return requiredBool(a, "k"); }),
            "\"k\" is required and must be true or false");
  // The object does hold a boolean, but under "k". The reader must miss "shown" and say so.
  EXPECT_EQ(refusal("true", [](const Json& a) { return requiredBool(a, "shown"); }),
            "\"shown\" is required and must be true or false");
  EXPECT_EQ(refusal("\"yes\"", [](const Json& a) { return requiredBool(a, "k"); }),
            "\"k\" must be true or false");

  // By default the text is trimmed. With true as the third argument it is kept as sent, which also
  // lets an empty text through.
  EXPECT_EQ(requiredString(argsWith("\"  a  \""), "k"), "a");
  EXPECT_EQ(requiredString(argsWith("\"\""), "k", true), "");
  EXPECT_EQ(requiredString(argsWith("\" b \""), "k", true), " b ");
  const QString required = "\"k\" is required and must be a non-empty string";
  // Three spaces are empty once trimmed, so they count as missing.
  EXPECT_EQ(refusal("\"   \"", [](const Json& a) { return requiredString(a, "k"); }), required);
  EXPECT_EQ(refusal("5", [](const Json& a) { return requiredString(a, "k"); }), required);
  // Allowing an empty text does not allow null.
  EXPECT_EQ(refusal("null", [](const Json& a) { return requiredString(a, "k", true); }), required);

  // The optional reader keeps the surrounding spaces, so a caller that wants them gone has to
  // trim.
  EXPECT_EQ(optionalString(argsWith("\" a \""), "k"), " a ");
  EXPECT_FALSE(optionalString(argsWith("null"), "k"));
  EXPECT_EQ(refusal("5", [](const Json& a) { return optionalString(a, "k"); }),
            "\"k\" must be a string");
}

TEST(ToolArgsTest, ReadsDatesOnlyWithinTheYearsThePlannerKeeps) {
  const auto read = [](std::string_view value) { return optionalDate(argsWith(value), "k"); };
  // A date without a time means midnight at its start, and the first and last day of the range are
  // both accepted.
  EXPECT_EQ(read("\"1900-01-01\""), QDateTime(QDate(1900, 1, 1), QTime(0, 0)));
  EXPECT_EQ(read("\" 2200-12-31T23:59:00 \""), QDateTime(QDate(2200, 12, 31), QTime(23, 59)));
  EXPECT_FALSE(read("null"));
  const QString outside =
      "\"k\" is outside the years 1900 to 2200 that the planner keeps. Use a date from "
      "1900-01-01 to 2200-12-31.";
  // The last value is written in 2200 but is 04:30 on 1 January 2201 in UTC. The year has to be
  // checked after the offset is applied, not on the digits as written.
  for (std::string_view value : {"\"1899-12-31T23:59:59\"", "\"2201-01-01\"", "\"0001-01-01\"",
                                 "\"9999-12-31T23:59:59\"", "\"2200-12-31T23:30:00-05:00\""})
    EXPECT_EQ(refusal(value, [](const Json& a) { return optionalDate(a, "k"); }), outside) << value;
  EXPECT_EQ(refusal("\"next week\"", [](const Json& a) { return optionalDate(a, "k"); }),
            "\"k\" is not a readable date. Use ISO 8601, e.g. 2026-08-17T09:00:00.");
  // A bare number is refused for its type, even though its digits would form a compact date.
  EXPECT_EQ(refusal("20260817", [](const Json& a) { return optionalDate(a, "k"); }),
            "\"k\" must be an ISO 8601 date string");
}

TEST(ToolArgsTest, RequiredDatesReadTheSameGrammarAndNameAMissingDate) {
  const auto read = [](std::string_view value) { return requiredDate(argsWith(value), "k"); };
  EXPECT_EQ(read("\"2026-08-17\""), QDateTime(QDate(2026, 8, 17), QTime(0, 0)));
  // The compact form and the form with a space instead of the T must give the same moment.
  EXPECT_EQ(read("\"20260817T0900\""), read("\"2026-08-17 09:00:00\""));
  EXPECT_EQ(read("\"  2026-08-17T09:00  \""), QDateTime(QDate(2026, 8, 17), QTime(9, 0)));
  // The value is moved to the key "from" so that the sentence is seen to use the name it was asked
  // for, not a fixed one.
  const auto refused = [](std::string_view value) {
    return refusal(value, [](const Json& a) {
      Json renamed = Json::object();
      renamed["from"] = a.at("k");
      return requiredDate(renamed, "from");
    });
  };
  // Impossible dates and times are refused, not carried over: 30 February does not become 2 March,
  // and 24:00 does not become the next midnight. An hour needs two digits.
  for (std::string_view value :
       {"\"tomorrow 9am\"", "\"17/08/2026\"", "\"2026-08-17T9:00\"", "\"2026-13-01\"",
        "\"2026-02-30\"", "\"2026-08-17T24:00\"", "\"2026-08-17T10:60\""})
    EXPECT_EQ(refused(value),
              "\"from\" is not a readable date. Use ISO 8601, e.g. 2026-08-17T09:00:00.")
        << value;
  // Blank text, null and a value of the wrong type share the sentence for a missing date, not the
  // one for an unreadable date.
  for (std::string_view value : {"\"\"", "\"   \"", "5", "null"})
    EXPECT_EQ(refused(value), "\"from\" is required and must be an ISO 8601 date string") << value;
}

// A machine two hours ahead of UTC (the zone's sign runs the other way round).
class AheadOfUtcZone : public ::testing::Test {
 protected:
  void SetUp() override {
    oldZone_ = qgetenv("TZ");
    qputenv("TZ", "Etc/GMT-2");
    // The C library keeps the zone it has read, so a change to TZ needs tzset() to take effect
    // reliably.
    tzset();
  }
  void TearDown() override {
    qputenv("TZ", oldZone_);
    tzset();
  }

 private:
  QByteArray oldZone_;
};

TEST_F(AheadOfUtcZone, RequiredDatesTurnAZoneIntoLocalTime) {
  const auto read = [](std::string_view value) { return requiredDate(argsWith(value), "k"); };
  // 09:00 at -01:00 is 10:00 in UTC and so 12:00 here. A time without an offset is already local
  // and stays at 09:00.
  const std::vector<std::pair<std::string_view, QTime>> cases = {
      {"\"2026-08-17T09:00:00Z\"", QTime(11, 0)},
      {"\"2026-08-17T09:00:00+02:00\"", QTime(9, 0)},
      {"\"2026-08-17T09:00:00+0200\"", QTime(9, 0)},
      {"\"2026-08-17T09:00:00\"", QTime(9, 0)},
      {"\"2026-08-17T09:00:00 -01:00\"", QTime(12, 0)}};
  for (const auto& [value, local] : cases) {
    const QDateTime got = read(value);
    // Two QDateTimes are equal when they mean the same moment, so a result left in UTC would pass
    // the next check. The time spec is therefore checked by itself.
    EXPECT_EQ(got.timeSpec(), Qt::LocalTime) << value;
    EXPECT_EQ(got, QDateTime(QDate(2026, 8, 17), local)) << value;
    // Counting back two hours to UTC proves that the test zone was really in force. On a machine
    // still running in UTC this would fail.
    EXPECT_EQ(got.toUTC().time(), local.addSecs(-2 * 3600)) << value;
  }
}

// Properties keep the order in which they are given, and within each one the description comes
// last.
TEST(ToolSchemaTest, WritesKeysInTheOrderAgentsAreShown) {
  const Json schema = ToolSchema::object(
      {{"recurrence", ToolSchema::choices("string", {"none", "yearly"})},
       {"days", ToolSchema::array(ToolSchema::ofType("string"), "Days.")},
       {"grade", ToolSchema::property("string", {"again", "good"}, "How it went.")}},
      {"grade"});
  EXPECT_EQ(schema.dump(),
            R"({"type":"object","properties":{"recurrence":{"type":"string","enum":["none",)"
            R"("yearly"]},"days":{"type":"array","items":{"type":"string"},"description":)"
            R"("Days."},"grade":{"type":"string","enum":["again","good"],"description":)"
            R"("How it went."}},"required":["grade"]})");
  // With nothing required the key is left out altogether, not written as an empty array.
  EXPECT_EQ(ToolSchema::object({}).dump(), R"({"type":"object","properties":{}})");
}

TEST(McpToolHintsTest, DerivesTitleAndBehaviourFromTheName) {
  EXPECT_EQ(McpToolHints::titleOf("list_tasks"), "List tasks");
  EXPECT_EQ(McpToolHints::titleOf("bulk_set_color"), "Bulk set color");
  // Underscores at the ends are dropped and those inside become spaces. A name with nothing else
  // in it is returned as it is, so a title is not left empty.
  EXPECT_EQ(McpToolHints::titleOf("_get_summary_"), "Get summary");
  EXPECT_EQ(McpToolHints::titleOf("_"), "_");
  // "bulk" is skipped to reach the real verb, but when it is the whole name it has to serve as the
  // verb.
  EXPECT_EQ(McpToolHints::verbOf("bulk"), "bulk");
  EXPECT_EQ(McpToolHints::verbOf("bulk_move_tasks"), "move");

  struct Case {
    const char* name;
    bool readOnly;
    bool destructive;
    bool idempotent;
  };
  // The bulk forms must behave like their plain verbs: bulk_delete_tasks is destructive like
  // delete_task, and bulk_set_priority is idempotent like set_checklist.
  for (const Case& c : std::vector<Case>{{"list_tasks", true, false, false},
                                         {"build_pack_from", true, false, false},
                                         {"suggest_energy_order", true, false, false},
                                         {"create_task", false, false, false},
                                         {"set_checklist", false, false, true},
                                         {"delete_task", false, true, false},
                                         {"bulk_delete_tasks", false, true, false},
                                         {"bulk_set_priority", false, false, true},
                                         {"cut_task", false, true, false},
                                         {"empty_trash", false, true, false}}) {
    SCOPED_TRACE(c.name);
    Json expected = Json::object();
    expected["title"] = toUtf8(McpToolHints::titleOf(c.name));
    expected["readOnlyHint"] = c.readOnly;
    // A tool that only reads carries neither of these hints, so the expected object must leave
    // them out instead of setting them to false.
    if (!c.readOnly) {
      expected["destructiveHint"] = c.destructive;
      expected["idempotentHint"] = c.idempotent;
    }
    expected["openWorldHint"] = false;
    // The texts are compared, so the keys of the expected object have to be added above in the
    // order in which the hints are written.
    EXPECT_EQ(McpToolHints::of(c.name).dump(), expected.dump());
  }
}

}  // namespace
}  // namespace nolvex
