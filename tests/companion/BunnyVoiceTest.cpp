/*
 * Exercises how the bunny picks what to say. A moment and a context decide which pools are offered
 * and with what weight; the voice then draws a line from the tiers its edge allows, fills in the
 * placeholders, may add an opener, a closer or a decoration, and remembers what it said. Idle
 * moments can also carry a story, told one line at a time across calls. The voice therefore holds
 * state between calls, and the tests make thousands of them on one object, with a fixed seed so
 * that a run can be repeated.
 */
#include <gtest/gtest.h>

#include <QSet>

#include "models/companion/BunnyVoice.h"

namespace nolvex {
namespace {

constexpr CompanionEdge kVoiceEdges[] = {CompanionEdge::gentle, CompanionEdge::spicy,
                                         CompanionEdge::unfiltered, CompanionEdge::unhinged};
constexpr BunnyMoment kVoiceMoments[] = {BunnyMoment::idle,        BunnyMoment::done,
                                         BunnyMoment::tap,         BunnyMoment::tapSpam,
                                         BunnyMoment::welcomeBack, BunnyMoment::greeting};
constexpr int kVoiceCalls = 10'000;

// The arguments are ordered by how often tests set them, while the braces follow the member order
// of the struct, so the two orders differ. The integers would swap silently if either changed. The
// defaults add no theme, no finished task and no quiet spell.
BunnyContext contextAt(int hour, int doneCount = 0, int quietMinutes = 0,
                       const QString& themeId = {}, int weekday = 2, int minutesShown = 5) {
  return {weekday, minutesShown, hour, themeId, doneCount, quietMinutes};
}

QStringList offeredNames(BunnyMoment moment, const BunnyContext& context) {
  QStringList names;
  for (const BunnyPoolOffer& offer : bunnyPoolsOffered(moment, context)) names.append(offer.pool);
  return names;
}

int offeredWeight(BunnyMoment moment, const BunnyContext& context, const QString& pool) {
  for (const BunnyPoolOffer& offer : bunnyPoolsOffered(moment, context)) {
    if (offer.pool == pool) return offer.weight;
  }
  // Zero stands for "not offered", so a test can check absence and weight with the same call.
  return 0;
}

TEST(BunnyPoolOffers, FollowTheHourTheWeekAndTheMoment) {
  // The hours sit at the edges of the parts of the day: morning already holds at 5 and still at
  // 11, evening at 21, and night begins at 22 and runs past midnight. Weight varies within a part,
  // as 5 against 3 for the morning shows.
  EXPECT_EQ(offeredWeight(BunnyMoment::idle, contextAt(5), "morning"), 5);
  EXPECT_EQ(offeredWeight(BunnyMoment::idle, contextAt(11), "morning"), 3);
  EXPECT_EQ(offeredWeight(BunnyMoment::idle, contextAt(21), "evening"), 3);
  EXPECT_EQ(offeredWeight(BunnyMoment::idle, contextAt(22), "night"), 5);
  EXPECT_EQ(offeredWeight(BunnyMoment::idle, contextAt(3), "night"), 5);
  EXPECT_EQ(offeredNames(BunnyMoment::idle, contextAt(14)),
            QStringList({"idle", "afternoon", "midweek"}));
  // Three tasks done, 15 quiet minutes, the bunny theme, weekday 6 and 50 minutes shown switch on
  // the extra pools together. The names are compared as a list, so the order of the offers is
  // fixed too.
  EXPECT_EQ(offeredNames(BunnyMoment::idle, contextAt(14, 3, 15, "bunny", 6, 50)),
            QStringList({"idle", "afternoon", "meadow", "bored", "progress", "weekend", "smug",
                         "sulky", "long"}));
  EXPECT_EQ(offeredWeight(BunnyMoment::idle, contextAt(14, 0, 15), "bored"), 7);
  EXPECT_EQ(offeredWeight(BunnyMoment::idle, contextAt(14, 0, 15), "sulky"), 8);
  // One minute short of 15 the pool is not offered at all.
  EXPECT_EQ(offeredWeight(BunnyMoment::idle, contextAt(14, 0, 14), "sulky"), 0);
  EXPECT_EQ(offeredWeight(BunnyMoment::idle, contextAt(14, 0, 0, "bunny"), "meadow"), 2);
  for (const auto& [weekday, pool] :
       {std::pair{1, "monday"}, {3, "midweek"}, {5, "friday"}, {7, "weekend"}}) {
    EXPECT_EQ(offeredWeight(BunnyMoment::idle, contextAt(14, 0, 0, {}, weekday), pool), 2);
  }
  // The first task of the day has its own pool; from the second on the streak pool takes its
  // place.
  EXPECT_EQ(offeredNames(BunnyMoment::done, contextAt(14, 1)), QStringList({"done", "first"}));
  EXPECT_EQ(offeredNames(BunnyMoment::done, contextAt(14, 2)), QStringList({"done", "streak"}));
  EXPECT_EQ(offeredNames(BunnyMoment::tap, contextAt(23)), QStringList({"tap", "tapNight"}));
  EXPECT_EQ(offeredNames(BunnyMoment::tap, contextAt(12)), QStringList({"tap"}));
  EXPECT_EQ(offeredNames(BunnyMoment::greeting, contextAt(17)), QStringList({"greetEvening"}));
  EXPECT_EQ(offeredNames(BunnyMoment::tapSpam, contextAt(9)), QStringList({"spam"}));
  EXPECT_EQ(offeredNames(BunnyMoment::welcomeBack, contextAt(9)), QStringList({"welcome"}));
}

TEST(BunnyPoolOffers, MatchThemeIdsExactly) {
  EXPECT_EQ(bunnyThemePool("bunny"), "meadow");
  EXPECT_EQ(bunnyThemePool("matcha"), "rain");
  EXPECT_EQ(bunnyThemePool("nightowl"), "cafe");
  EXPECT_EQ(bunnyThemePool(""), "");
  EXPECT_EQ(bunnyThemePool("Bunny"), "");
  // An unset theme adds no pool: idle, afternoon and midweek are all that is left.
  EXPECT_EQ(offeredNames(BunnyMoment::idle, contextAt(14, 0, 0, "")).size(), 3);
}

// The lines of the given tiers of every pool, openers and closers alike.
QSet<QString> linesOfTiers(const BunnyTiers& tiers, std::initializer_list<std::size_t> which) {
  QSet<QString> lines;
  for (const std::size_t tier : which) {
    for (const QString& line : tiers[tier]) lines.insert(line);
  }
  return lines;
}

TEST(BunnyVoiceLines, KeepTheUnhingedEdgeOffGentleLinesOpenersAndClosers) {
  const BunnyLineBook& book = bunnyLineBook();
  // Late hour, quiet spell, finished tasks, theme, Monday and a long stay are combined so that
  // many conditional pools come into play.
  const BunnyContext busy = contextAt(23, 4, 20, "winter", 1, 60);
  QSet<QString> allowed;
  for (const BunnyLinePool& pool : book.pools) {
    for (QString line : linesOfTiers(pool.tiers, {1, 2, 3})) {
      // The spoken line has its placeholders filled, so the allowed lines must be filled with the
      // same values, 4 tasks and 60 minutes, to match.
      allowed.insert(line.replace("{n}", "4").replace("{m}", "60"));
    }
  }
  const QSet<QString> openers = linesOfTiers(book.openers, {1, 2, 3});
  const QSet<QString> closers = linesOfTiers(book.closers, {1, 2, 3});
  BunnyVoice voice(CompanionRng(11));
  for (const BunnyMoment moment : kVoiceMoments) {
    for (int i = 0; i < kVoiceCalls; ++i) {
      const BunnyLineParts parts = voice.makeLine(moment, CompanionEdge::unhinged, busy);
      ASSERT_TRUE(allowed.contains(parts.line)) << parts.line.toStdString();
      ASSERT_TRUE(!parts.opener || openers.contains(*parts.opener));
      ASSERT_TRUE(!parts.closer || closers.contains(*parts.closer));
    }
  }
}

TEST(BunnyVoiceLines, SayOnlyGentleAndSpicyThemeLinesAtTheUnfilteredEdge) {
  const BunnyLinePool& snow = *bunnyLineBook().pool("snow");
  // This edge otherwise draws from the first three tiers; theme pools are held to the first two.
  const QSet<QString> allowed = linesOfTiers(snow.tiers, {0, 1});
  BunnyVoice voice(CompanionRng(5));
  int fromTheme = 0;
  for (int i = 0; i < kVoiceCalls; ++i) {
    const BunnyLineParts parts =
        voice.makeLine(BunnyMoment::idle, CompanionEdge::unfiltered, contextAt(14, 0, 0, "winter"));
    if (parts.pool != "snow") continue;
    ++fromTheme;
    ASSERT_TRUE(allowed.contains(parts.line)) << parts.line.toStdString();
  }
  // Lines from other pools are skipped above, so without this minimum the test would also pass if
  // the theme pool were never drawn.
  EXPECT_GT(fromTheme, 500);
}

TEST(BunnyVoiceLines, NeverSayAnEmptyOverlongOrUnfilledLine) {
  BunnyVoice voice(CompanionRng(2024));
  for (const CompanionEdge edge : kVoiceEdges) {
    for (const BunnyMoment moment : kVoiceMoments) {
      for (int i = 0; i < kVoiceCalls; ++i) {
        // The remainders have different periods, so hours, counts, quiet spells and weekdays meet
        // in many combinations. The task count starts at 1 and the minutes at 40.
        const BunnyContext context =
            contextAt(i % 24, 1 + i % 5, i % 30, "bunny", 1 + i % 7, 40 + i % 20);
        const QString line = voice.say(moment, edge, context);
        ASSERT_FALSE(line.trimmed().isEmpty());
        ASSERT_LE(line.size(), BunnyVoice::kDecoratedLimit) << line.toStdString();
        ASSERT_FALSE(line.contains("{n}") || line.contains("{m}")) << line.toStdString();
      }
    }
  }
  // After 240,000 calls the memory is exactly at its cap: it fills up and then drops old entries.
  EXPECT_EQ(static_cast<int>(voice.recentLines().size()), BunnyVoice::kRecentLines);
}

// A book of one pool whose lines hold placeholders, for the replacement and repeat rules.
BunnyLineBook tinyBook(QStringList spamLines, BunnyTiers openers = {}, BunnyTiers closers = {}) {
  // Only the gentle tier of the spam pool is filled, so callers use the tapSpam moment, which
  // offers just that pool, at the gentle edge. Kaomoji, emoji and stories stay empty, which lets a
  // test compare spoken text exactly.
  BunnyLineBook book;
  book.pools.push_back({"spam", {spamLines, {}, {}, {}}});
  book.openers = std::move(openers);
  book.closers = std::move(closers);
  return book;
}

TEST(BunnyVoiceLines, ReplaceEveryPlaceholder) {
  const BunnyLineBook book = tinyBook(
      {"you have finished {n} things today. i have finished {n} naps. we are not the same.",
       "{m} minutes, {n} tasks, {m} again."});
  BunnyVoice voice(CompanionRng(1), book);
  // A set hides repeats, so the comparison demands that both templates were said and that nothing
  // else was.
  QSet<QString> said;
  for (int i = 0; i < 20; ++i) {
    said.insert(
        voice.makeLine(BunnyMoment::tapSpam, CompanionEdge::gentle, contextAt(9, 7, 0, {}, 2, 63))
            .line);
  }
  EXPECT_EQ(said, QSet<QString>({"you have finished 7 things today. i have finished 7 naps. we are "
                                 "not the same.",
                                 "63 minutes, 7 tasks, 63 again."}));
}

TEST(BunnyVoiceLines, SayARecentLineAgainWhenNothingElseIsLeft) {
  const BunnyLineBook book = tinyBook({"poke."});
  BunnyVoice voice(CompanionRng(9), book);
  for (int i = 0; i < 200; ++i) {
    EXPECT_EQ(voice.say(BunnyMoment::tapSpam, CompanionEdge::gentle, contextAt(9)), "poke.");
  }
  // The memory keeps one entry per spoken line, repeats included, so a single line can fill it.
  // Avoiding recent lines is a preference that gives way when no other line is left.
  ASSERT_EQ(static_cast<int>(voice.recentLines().size()), BunnyVoice::kRecentLines);
  for (const QString& line : voice.recentLines()) EXPECT_EQ(line, "poke.");
}

TEST(BunnyVoiceLines, AvoidRecentLinesWhileOthersRemain) {
  QStringList lines;
  for (int i = 0; i < 40; ++i) lines.append(QString("line %1").arg(i));
  const BunnyLineBook book = tinyBook(lines);
  BunnyVoice voice(CompanionRng(4), book);
  QSet<QString> said;
  // As many calls as lines: by the fortieth call one line is still unsaid, and it is chosen
  // because the 39 earlier ones count as recent.
  for (int i = 0; i < 40; ++i) {
    said.insert(voice.say(BunnyMoment::tapSpam, CompanionEdge::gentle, contextAt(9)));
  }
  EXPECT_EQ(said.size(), 40);
}

TEST(BunnyVoiceLimits, DropTheOpenerThenTheCloserPast96Units) {
  const QString line(80, QChar('a'));
  EXPECT_EQ(BunnyVoice::joinWithinLimit(QString("ahem."), "short", QString("mwah.")),
            "ahem. short mwah.");
  // All three parts would take 17 + 1 + 80 + 1 + 5 = 104 units; without the opener it is 86, which
  // fits.
  EXPECT_EQ(BunnyVoice::joinWithinLimit(QString("dramatic pause..."), line, QString("mwah.")),
            line + " mwah.");
  // Without the opener it is still 80 + 1 + 21 = 102, so the closer goes too. The opener is not
  // tried again, though 5 + 1 + 80 = 86 would have fitted.
  EXPECT_EQ(BunnyVoice::joinWithinLimit(QString("ahem."), line, QString("that's the damn plan.")),
            line);
  // 10 + 1 + 85 is exactly 96, so the limit itself is allowed.
  EXPECT_EQ(
      BunnyVoice::joinWithinLimit(QString(10, QChar('o')), QString(85, QChar('b')), std::nullopt),
      QString(10, QChar('o')) + " " + QString(85, QChar('b')));
  // Counted in UTF-16 units: 48 two-unit emoji are 96 units.
  QString wide;
  for (int i = 0; i < 48; ++i) wide += QString::fromUcs4(U"\U0001F407", 1);
  EXPECT_EQ(BunnyVoice::joinWithinLimit(QString("a"), wide, std::nullopt), wide);
  const QString decorated = QString(111, QChar('d')) + " (ﾉಥ益ಥ)ﾉ";  // 119 units
  EXPECT_EQ(BunnyVoice::decoratedWithinLimit(decorated, "bare"), "bare");
  EXPECT_EQ(BunnyVoice::decoratedWithinLimit("x (¬_¬)", "x"), "x (¬_¬)");
  // One unit shorter than the text above, 110 + 1 + 7 = 118, and it is kept whole. Past the limit
  // the bare line is returned; nothing is cut in the middle.
  const QString atLimit = QString(110, QChar('d')) + " (ﾉಥ益ಥ)ﾉ";
  EXPECT_EQ(BunnyVoice::decoratedWithinLimit(atLimit, "bare"), atLimit);
}

TEST(BunnyVoiceLimits, SayALongLineBareWhenAnythingWouldPassTheLimits) {
  const QString longLine(94, QChar('z'));
  // With 94 units in the line, the opener would make 100 and the closer 103, so whichever is drawn
  // has to be dropped again.
  const BunnyLineBook book =
      tinyBook({longLine}, {{{"ahem."}, {}, {}, {}}}, {{{"mwahaha."}, {}, {}, {}}});
  BunnyVoice voice(CompanionRng(3), book);
  for (int i = 0; i < 500; ++i) {
    const QString said =
        voice.makeLine(BunnyMoment::tapSpam, CompanionEdge::gentle, contextAt(9)).text;
    ASSERT_EQ(said, longLine);
  }
}

TEST(BunnyVoiceStories, TellOneLinePerIdleMomentAndFinishEveryStory) {
  const std::vector<QStringList>& stories = bunnyLineBook().stories;
  QHash<QString, std::pair<int, int>> place;  // line → story, position
  for (int s = 0; s < static_cast<int>(stories.size()); ++s) {
    for (int p = 0; p < stories[static_cast<std::size_t>(s)].size(); ++p) {
      place.insert(stories[static_cast<std::size_t>(s)][p], {s, p});
    }
  }
  BunnyVoice voice(CompanionRng(77));
  // These three mirror the teller's state: the story being told, the position due next, and the
  // number of stories begun. A current story of −1 means none is open.
  int current = -1;
  int expectedNext = 0;
  int started = 0;
  QSet<int> startedThisCycle;
  bool sawCycleEnd = false;
  for (int i = 0; i < 6000; ++i) {
    const bool idle = i % 3 != 1;
    const QString line =
        voice.say(idle ? BunnyMoment::idle : BunnyMoment::tap, CompanionEdge::spicy, contextAt(10));
    // Ordinary lines may fall between two story lines. The lookup is by exact text, so a decorated
    // story line would be missed here and the next one would fail the position check.
    if (!place.contains(line)) continue;
    ASSERT_TRUE(idle) << "a story line at a tap: " << line.toStdString();
    const auto [story, position] = place.value(line);
    if (current < 0) {
      ASSERT_EQ(position, 0);
      // A cycle ends only when a new story begins after all of them have been told, so the set is
      // cleared here and not when the last story finishes.
      if (startedThisCycle.size() == static_cast<int>(stories.size())) {
        startedThisCycle.clear();
        sawCycleEnd = true;
      }
      ASSERT_FALSE(startedThisCycle.contains(story)) << "story " << story << " told twice";
      startedThisCycle.insert(story);
      ++started;
      current = story;
      expectedNext = 0;
    }
    ASSERT_EQ(story, current);
    ASSERT_EQ(position, expectedNext);
    ++expectedNext;
    if (expectedNext == stories[static_cast<std::size_t>(current)].size()) {
      current = -1;
      EXPECT_FALSE(voice.tellingStory());
    } else {
      EXPECT_TRUE(voice.tellingStory());
    }
    // The count takes in a story from its first line, not its last, and starts again at 1 with the
    // first story of a new cycle.
    EXPECT_EQ(voice.storiesTold(), startedThisCycle.size());
  }
  EXPECT_GT(started, 45);
  EXPECT_TRUE(sawCycleEnd);
}

TEST(BunnyVoiceEmoji, OfferEmojiAtTheirRatesFromTheirSets) {
  const BunnyLineBook& book = bunnyLineBook();
  BunnyVoice voice(CompanionRng(31));
  for (const CompanionEdge edge : kVoiceEdges) {
    for (const bool celebrating : {true, false}) {
      const QStringList allowed =
          celebrating ? book.celebrationEmoji : bunnySetsFor(book.emoji, edge);
      int offered = 0;
      for (int i = 0; i < kVoiceCalls; ++i) {
        const std::optional<QString> code = voice.emojiFor(edge, celebrating);
        if (!code) continue;
        ++offered;
        ASSERT_TRUE(allowed.contains(*code)) << code->toStdString();
      }
      // With 10,000 draws the standard deviation is about 0.005, so the tolerance is roughly four
      // of them. Celebrating doubles the rate and uses one set for all edges.
      EXPECT_NEAR(offered / double(kVoiceCalls), celebrating ? 0.6 : 0.3, 0.02);
    }
  }
  EXPECT_EQ(bunnySetsFor(book.emoji, CompanionEdge::gentle), book.emoji[0]);
}

}  // namespace
}  // namespace nolvex
