/*
 * Checks how records from outside the app are read, limited and turned into dates or sentences,
 * without a database. Challenge packs are decoded from JSON, encoded again and placed on a
 * calendar from a start date. Inbox deliveries are sorted by the prefix of their source into form
 * answers or API tasks, then summed up for the user. Across both, small oddities are dropped or
 * replaced by defaults, while input that cannot be used yields no record.
 */
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "models/challenge/ChallengePack.h"
#include "models/inbox/InboxDeliveries.h"
#include "models/inbox/InboxDelivery.h"

namespace nolvex::testing {
namespace {

TEST(ChallengePackTest, DecodesTolerantlyAndRefusesWhatIsNotAPack) {
  // Decoding gives two layers: the outer one fails when a field has the wrong type, and the inner
  // one is empty when the text is simply not a pack. Both must be checked before the pack is used.
  auto pack = ChallengePack::decode(QStringLiteral(R"({"tarpinPack":true,"name":" Read ",
      "days":[{"day":2.9,"title":" A ","minutes":0,"steps":["  one ","",3,"two"]},
              {"day":-0.5,"title":"B","minutes":5000,"at":-30},
              {"day":-1,"title":"C"}, 7]})"));
  ASSERT_TRUE(pack);
  ASSERT_TRUE(pack->has_value());
  const ChallengePack& read = **pack;
  EXPECT_EQ(read.name, "Read");
  ASSERT_EQ(read.days.size(), 2);
  // Day numbers are cut toward zero, so 2.9 becomes 2 and -0.5 becomes 0 and is kept, while -1 is
  // dropped along with the entry that is no object.
  EXPECT_EQ(read.days[0].day, 2);
  // Zero minutes is replaced by 30, whereas 5000 further down passes unchanged.
  EXPECT_EQ(read.days[0].minutes, 30);
  EXPECT_EQ(read.days[0].steps, QStringList({"one", "two"}));
  EXPECT_EQ(read.days[1].day, 0);
  EXPECT_EQ(read.days[1].minutes, 5000);
  EXPECT_EQ(read.days[1].at, -30);
  // Length runs from day 0 through the highest day, so days 2 and 0 give 3 rather than the number
  // of entries.
  EXPECT_EQ(read.length(), 3);

  // Each text here decodes without an error but holds no pack: invalid JSON, an array, a null
  // marker, a blank name, or no day left once the blank title is dropped.
  for (const char* text :
       {"nope", "[]", R"({"tarpinPack":null,"name":"x","days":[{"day":0,"title":"a"}]})",
        R"({"tarpinPack":1,"name":" ","days":[{"day":0,"title":"a"}]})",
        R"({"tarpinPack":1,"name":"x","days":[{"day":0,"title":" "}]})"}) {
    auto none = ChallengePack::decode(QString::fromUtf8(text));
    ASSERT_TRUE(none) << text;
    EXPECT_FALSE(none->has_value()) << text;
  }
  // A number as name and a string as day are errors, unlike the merely unusable texts above.
  EXPECT_FALSE(ChallengePack::decode(QStringLiteral(R"({"tarpinPack":1,"name":3,"days":[]})")));
  EXPECT_FALSE(ChallengePack::decode(
      QStringLiteral(R"({"tarpinPack":1,"name":"x","days":[{"day":"1","title":"a"}]})")));
}

TEST(ChallengePackTest, EncodesOnlyTheKeysThatAreSet) {
  const ChallengePack pack{.name = QStringLiteral("Run"),
                           .description = QStringLiteral("  "),
                           .days = {{.day = 0, .title = QStringLiteral("Jog"), .minutes = 20}}};
  // The blank description, the unset time and the empty steps leave no key behind. Key order and
  // the two-space indent are part of the expected text.
  EXPECT_EQ(pack.encode(), QStringLiteral("{\n  \"tarpinPack\": 1,\n  \"name\": \"Run\",\n"
                                          "  \"days\": [\n    {\n      \"day\": 0,\n"
                                          "      \"title\": \"Jog\",\n      \"minutes\": 20\n"
                                          "    }\n  ]\n}"));
  ChallengePack full = pack;
  full.description = QStringLiteral("Daily");
  full.days[0].at = 420;
  full.days[0].steps = {QStringLiteral("Shoes")};
  // With the optional fields filled in, a decode of the encoded text must give back an equal pack.
  auto back = ChallengePack::decode(full.encode());
  ASSERT_TRUE(back && back->has_value());
  EXPECT_EQ(**back, full);
}

TEST(ChallengePackTest, PlacesAnEntryOnlyWhereBothEndsAreStorableDates) {
  const QDate start(2025, 3, 3);
  struct Case {
    const char* what;
    ChallengeDay day;
    std::optional<QDateTime> expectedStart;
    std::optional<QDateTime> expectedEnd;
  };
  const qint64 huge = std::numeric_limits<qint64>::max();
  // A day without its own time uses the start minute passed in, here 540 for 09:00. An explicit
  // time counts minutes from midnight and may leave the day: -30 is 23:30 the evening before, and
  // 1500 is 25 hours, so 01:00 the next day. Day 3,000,000 lies past year 9999, and the extreme
  // values would overflow plain arithmetic, so these must give no placement at all.
  const std::vector<Case> cases{
      {"start minute stands in", {.day = 1, .minutes = 30},
       QDateTime(QDate(2025, 3, 4), QTime(9, 0)), QDateTime(QDate(2025, 3, 4), QTime(9, 30))},
      {"at before the day runs into the day before", {.day = 0, .at = -30, .minutes = 5000},
       QDateTime(QDate(2025, 3, 2), QTime(23, 30)),
       QDateTime(QDate(2025, 3, 2), QTime(23, 30)).addSecs(5000 * 60)},
      {"at beyond the day runs into the next", {.day = 0, .at = 1500, .minutes = 30},
       QDateTime(QDate(2025, 3, 4), QTime(1, 0)), QDateTime(QDate(2025, 3, 4), QTime(1, 30))},
      {"huge day", {.day = huge, .minutes = 30}, std::nullopt, std::nullopt},
      {"day past year 9999", {.day = 3'000'000, .minutes = 30}, std::nullopt, std::nullopt},
      {"huge at", {.day = 0, .at = huge, .minutes = 30}, std::nullopt, std::nullopt},
      {"hugely negative at", {.day = 0, .at = std::numeric_limits<qint64>::min(), .minutes = 30},
       std::nullopt, std::nullopt},
      {"huge minutes", {.day = 0, .minutes = huge}, std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    const auto placed = c.day.placedFrom(start, 9 * 60);
    // Presence is compared first, since the lines below read both optionals.
    ASSERT_EQ(placed.has_value(), c.expectedStart.has_value()) << c.what;
    if (!placed) continue;
    EXPECT_EQ(placed->start, *c.expectedStart) << c.what;
    EXPECT_EQ(placed->end, *c.expectedEnd) << c.what;
  }
}

// The part of the source before the colon picks the kind, and std::get throws if the delivery
// holds another one.
TEST(InboxDeliveryTest, ParsesFormAnswersAndApiTasks) {
  auto answer =
      InboxDelivery::from(QStringLiteral("i1"), QStringLiteral("form:abc"),
                          Json::parse(R"({"formTitle":" Signup ","target":" t1 ","title":" Ana ",
                     "values":{"Name":"Ana","Email":" a@b.c ","Note":" ","Age":4}})"));
  ASSERT_TRUE(answer);
  const auto& form = std::get<FormResponse>(answer->kind);
  EXPECT_EQ(answer->id(), "i1");
  EXPECT_EQ(form.formTitle, "Signup");
  EXPECT_EQ(form.target, "t1");
  // Age is dropped because its value is not text. The blank Note still counts here.
  EXPECT_EQ(form.values.size(), 3u);
  // Only Email is passed on: Name repeats the title and Note is blank. The spaces around the
  // address are kept.
  EXPECT_EQ(form.properties(), FormValues({{"Email", " a@b.c "}}));

  auto task = InboxDelivery::from(
      QStringLiteral("i2"), QStringLiteral("api:token"),
      Json::parse(R"({"title":"Call","start":"2025-06-10T09:00:00Z","minutes":1441,
                     "tags":[" x ","",2],"via":" Shortcuts "})"));
  ASSERT_TRUE(task);
  const auto& api = std::get<ApiTask>(task->kind);
  EXPECT_EQ(api.start, QDateTime(QDate(2025, 6, 10), QTime(9, 0), Qt::UTC));
  // 1441 is one minute more than a day, so the length is left unset while the rest of the task is
  // kept.
  EXPECT_FALSE(api.minutes);
  EXPECT_EQ(api.tags, QStringList({"x"}));
  EXPECT_EQ(api.via, "Shortcuts");

  // A blank title or an unknown source prefix gives no delivery.
  EXPECT_FALSE(InboxDelivery::from("i3", "api:x", Json::parse(R"({"title":"  "})")));
  EXPECT_FALSE(InboxDelivery::from("i4", "mail:x", Json::parse(R"({"title":"Hi"})")));
}

// Oversized input is cut, not refused: the title from 1000 to 200 characters, the fields from 80
// to 50 and each checked value from 5000 to 2000.
TEST(InboxDeliveryTest, WhatStrangersSendIsCapped) {
  Json values = Json::object();
  for (int i = 0; i < 80; ++i) values["field " + std::to_string(i)] = std::string(5000, 'v');
  Json payload = {{"title", std::string(1000, 't')}, {"values", values}};
  auto answer = InboxDelivery::from(QStringLiteral("i"), QStringLiteral("form:f"), payload);
  ASSERT_TRUE(answer);
  const auto& form = std::get<FormResponse>(answer->kind);
  EXPECT_EQ(form.title.size(), 200);
  ASSERT_EQ(form.values.size(), 50u);
  EXPECT_EQ(form.values.front().second.size(), 2000);
}

TEST(InboxDeliveryTest, ArrivalSentencesAndAdoptedIds) {
  auto form = [](const char* title, const char* formTitle) {
    return InboxDelivery{FormResponse{.formTitle = formTitle, .title = title}};
  };
  auto api = [](const char* title, const char* via) {
    return InboxDelivery{ApiTask{.title = title, .via = via}};
  };
  EXPECT_FALSE(InboxDeliveries::arrived({}));
  // Answers to the same form are joined into one sentence that comes before the tasks, even though
  // a task arrived between them.
  EXPECT_EQ(InboxDeliveries::arrived(
                {form("Ana", "Signup"), api("Call the bank", "Shortcuts"), form("Ben", "Signup")}),
            "Ana and Ben filled in Signup. \"Call the bank\" arrived from Shortcuts.");
  // From five names the first two are shown and the rest counted. An empty form title reads "your
  // form", and tasks from two different sources are announced without naming either.
  EXPECT_EQ(InboxDeliveries::arrived({form("A", ""), form("B", ""), form("C", ""), form("D", ""),
                                      form("E", ""), api("x", "one"), api("y", "two")}),
            "A, B and 3 more filled in your form. \"x\" and \"y\" arrived.");
  // Entries that are not strings are skipped, and unreadable text gives an empty list.
  EXPECT_EQ(InboxDeliveries::decodeAdopted(QStringLiteral(R"(["a",1,"b"])")),
            QStringList({"a", "b"}));
  EXPECT_TRUE(InboxDeliveries::decodeAdopted(QStringLiteral("{")).isEmpty());
  // The known ids stay in front, and one present in both lists is written once.
  EXPECT_EQ(InboxDeliveries::encodeAdopted({"a"}, {"a", "b"}), R"(["a","b"])");
}

}  // namespace
}  // namespace nolvex::testing
