/*
 * Checks how the companion's mind, bond and episode records survive being read from JSON, and how
 * the episode list is capped and condensed. Stored text is parsed by mindJson and handed to the
 * readers, mostly with kMindNow as the current time, so fallbacks can be compared with exact
 * values. The episode tests build lists at minute offsets from that moment, then check which
 * entries remain, where they stand and what was written into them.
 */
#include <gtest/gtest.h>

#include "models/companion/CompanionBond.h"
#include "models/companion/CompanionEpisode.h"
#include "models/companion/CompanionMind.h"
#include "models/companion/CompanionReflection.h"
#include "support/AppFixture.h"

namespace nolvex {
namespace {

const QDateTime kMindNow = testing::defaultTestNow();

Json mindJson(const char* text) {
  return parseJson(std::string_view(text));
}

// The minute offset counts from kMindNow, so minute 6 lies 360 seconds after it.
CompanionEpisode episode(EpisodeKind kind, const QString& subject, int minute,
                         std::optional<QString> detail = std::nullopt) {
  return {kind, subject, std::move(detail), std::nullopt, kMindNow.addSecs(minute * 60)};
}

TEST(CompanionMind, ReadsClampedNumbersOnlyWithATime) {
  // A number without a stored time is discarded whole: the reader answers with a fresh mind, not
  // with a clamped 3.
  EXPECT_EQ(CompanionMind::fromJson(mindJson(R"({"v":3})"), kMindNow),
            CompanionMind::fresh(kMindNow));
  const auto mind =
      CompanionMind::fromJson(mindJson(R"({"v":3,"at":"2025-06-01T08:00:00.000"})"), kMindNow);
  // The stored 3 is cut to the upper limit 1, and the absent energy falls back to 0.5.
  EXPECT_EQ(mind.valence, 1);
  EXPECT_EQ(mind.energy, 0.5);
  EXPECT_EQ(mind.at, QDateTime(QDate(2025, 6, 1), QTime(8, 0)));
  StoredFaults faults;
  EXPECT_EQ(
      CompanionMind::fromJson(mindJson(R"({"v":"high","at":"2025-06-01"})"), kMindNow, &faults),
      CompanionMind::fresh(kMindNow));
  EXPECT_TRUE(faults.any());
}

TEST(CompanionMind, StateFollowsStrictThresholds) {
  // The first two rows bracket an edge: 0.22 with 0.72 is still steady, while 0.23 with 0.73 is
  // already bouncy.
  const struct {
    double v, e;
    MindState state;
  } cases[] = {{0.22, 0.72, MindState::steady}, {0.23, 0.73, MindState::bouncy},
               {-0.5, 0.5, MindState::sulky},   {0.5, 0.1, MindState::content},
               {-0.5, 0.9, MindState::prickly}, {-0.5, 0.1, MindState::low},
               {0.5, 0.5, MindState::pleased},  {0, 0.9, MindState::restless},
               {0, 0.1, MindState::drowsy}};
  for (const auto& c : cases) {
    // The extra parentheses stop the preprocessor from splitting the macro's arguments at the
    // commas inside the braces.
    EXPECT_EQ((CompanionMind{c.v, c.e, kMindNow}.state()), c.state) << c.v << " " << c.e;
  }
  EXPECT_EQ((CompanionMind{0.18, 0.5, kMindNow}.description()),
            "CompanionMind(steady, v=0.18, e=0.50)");
}

TEST(CompanionBond, ReadsWithItsFloorsAndFallbacks) {
  const auto bond = CompanionBond::fromJson(
      mindJson(R"({"met":"2030-01-01T00:00:00","sessions":0,"away":-5,"tasks":2.7})"), kMindNow);
  // A first meeting in the future is pulled back to now, while the absent "seen" takes the stored
  // 2030 date uncapped.
  EXPECT_EQ(bond.met, kMindNow);
  EXPECT_EQ(bond.seen, QDateTime(QDate(2030, 1, 1), QTime(0, 0)));
  EXPECT_EQ(bond.sessions, 1);
  EXPECT_EQ(bond.awaySeconds, 0);
  EXPECT_EQ(bond.tasks, 2);
  EXPECT_EQ(CompanionBond::fromJson(mindJson(R"({"seen":"2025-01-01"})"), kMindNow),
            CompanionBond::fresh(kMindNow));
  // One mistyped counter throws away the whole record, including its readable "met" date.
  EXPECT_EQ(CompanionBond::fromJson(mindJson(R"({"met":"2025-01-01","chats":"x"})"), kMindNow),
            CompanionBond::fresh(kMindNow));
  EXPECT_EQ(dumpJsonUtf8(CompanionBond::fresh(kMindNow).toJson()),
            R"({"met":"2025-06-10T10:15:00.000","seen":"2025-06-10T10:15:00.000",)"
            R"("sessions":1,"tasks":0,"chats":0,"away":0})");
}

TEST(CompanionTimes, AreReadInAnyZoneAndWrittenAsLocalTime) {
  const QByteArray zone = qgetenv("TZ");
  qputenv("TZ", "Asia/Tokyo");
  // tzset makes the C library take up the changed TZ. Tokyo is nine hours ahead of UTC, so 09:05Z
  // must be written as 18:05 with no zone mark.
  tzset();
  const auto read = CompanionEpisode::fromJson(
      mindJson(R"({"k":"taskCompleted","s":"x","t":"2025-03-14T09:05:00Z"})"));
  ASSERT_TRUE(read);
  EXPECT_EQ(read->toJson()["t"], "2025-03-14T18:05:00.000");
  qputenv("TZ", zone);
  tzset();
}

TEST(CompanionEpisode, SkipsUnreadableElements) {
  // Two of six elements survive. The unknown kind, the numeric subject, the bad time and the bare
  // 7 are dropped, but an empty subject is valid.
  const auto episodes = CompanionEpisodes::decodeAll(mindJson(
      R"([{"k":"nope","s":"a","t":"2025-06-01"},{"k":"taskMissed","s":3,"t":"2025-06-01"},)"
      R"({"k":"taskMissed","s":"","t":"2025-06-01"},{"k":"rankedUp","s":"b","t":"not a time"},)"
      R"(7,{"k":"sourceChanged","s":"c","ti":"T","d":"D","t":"2025-06-01T10:00:00"}])"));
  ASSERT_EQ(episodes.size(), 2);
  EXPECT_EQ(episodes[0].subject, "");
  EXPECT_EQ(dumpJsonUtf8(episodes[1].toJson()),
            R"({"k":"sourceChanged","s":"c","d":"D","ti":"T","t":"2025-06-01T10:00:00.000"})");
  // Wrapping the dumped text in a Json string checks that decodeAll also accepts a list stored as
  // text.
  const Json asText = dumpJsonUtf8(CompanionEpisodes::encodeAll(episodes));
  EXPECT_EQ(CompanionEpisodes::decodeAll(asText), episodes);
  EXPECT_TRUE(CompanionEpisodes::decodeAll(Json("[not json")).isEmpty());
}

TEST(CompanionEpisodes, RecordKeepsTheNewest200) {
  CompanionEpisodeList full;
  for (int i = 0; i < 200; ++i)
    full.append(episode(EpisodeKind::taskCompleted, QString::number(i), i));
  const auto recorded =
      CompanionEpisodes::record(full, episode(EpisodeKind::taskMissed, "new", 300));
  ASSERT_EQ(recorded.size(), 200);
  // The 201st entry pushes out subject "0", so "1" now leads. The list passed in keeps its 200
  // entries.
  EXPECT_EQ(recorded.front().subject, "1");
  EXPECT_EQ(recorded.back().subject, "new");
  EXPECT_EQ(full.size(), 200);
  // Recording a copy of an entry already present still adds one, 150 to 151, so duplicates are not
  // merged.
  EXPECT_EQ(CompanionEpisodes::record(full.mid(0, 150), full[0]).size(), 151);
}

TEST(CompanionReflection, CollapsesGroupsOfFiveOrMoreAtTheNewestMember) {
  CompanionEpisodeList list;
  list.append(episode(EpisodeKind::taskCompleted, "Run", 0));
  list.append(episode(EpisodeKind::taskMissed, "Gym", 1));
  for (int i = 2; i < 5; ++i) list.append(episode(EpisodeKind::taskCompleted, "Run", i));
  list.append(episode(EpisodeKind::taskCompleted, "run", 5));
  list.append(episode(EpisodeKind::taskCompleted, "Run", 6, QStringLiteral("fast")));
  list.append(episode(EpisodeKind::taskMissed, "Gym", 7));
  // Five "Run" completions, at indexes 0, 2, 3, 4 and 6, become one summary at the place of index
  // 6. Lowercase "run" is another subject, and two missed "Gym" entries are too few to collapse.
  const auto result = CompanionReflection::consolidate(list);
  ASSERT_EQ(result.size(), 4);
  EXPECT_EQ(result[0].subject, "Gym");
  EXPECT_EQ(result[1].subject, "run");
  EXPECT_EQ(result[2].subject, "Run");
  EXPECT_EQ(result[2].detail, QStringLiteral("x5 — most recently: fast"));
  EXPECT_EQ(result[2].at, kMindNow.addSecs(6 * 60));
  EXPECT_EQ(result[3].subject, "Gym");

  // Four of the same "Run" entries stay as they are, one short of the threshold.
  const CompanionEpisodeList four = list.mid(2, 3) + list.mid(6, 1);
  EXPECT_EQ(CompanionReflection::consolidate(four), four);

  CompanionEpisodeList five;
  for (int i = 0; i < 5; ++i) five.append(episode(EpisodeKind::taskCompleted, "x", i));
  const auto summary = CompanionReflection::consolidate(five);
  ASSERT_EQ(summary.size(), 1);
  // With no detail in the group, the summary holds the count alone, without the "most recently"
  // part.
  EXPECT_EQ(summary[0].detail, QStringLiteral("x5"));
  EXPECT_FALSE(summary[0].title);
}

}  // namespace
}  // namespace nolvex
