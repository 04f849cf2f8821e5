/*
 * Guards the content of the bunny's line book, the data from which its speech is drawn. The tests
 * pin the number of lines in each pool and tier, compare chosen texts word for word with the fixed
 * copies, and check length, case and uniqueness. They also pin which tiers and sets an edge may
 * draw from, and that each emoji code has a picture in the app's resources. Adding, moving or
 * rewording a line usually means changing the expected tables too.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QSet>

#include "companion/BunnyFixedTexts.h"
#include "models/companion/BunnyLineBook.h"

namespace nolvex {
namespace {

constexpr CompanionEdge kAllEdges[] = {CompanionEdge::gentle, CompanionEdge::spicy,
                                       CompanionEdge::unfiltered, CompanionEdge::unhinged};

// Sizes are in tier order: gentle, spicy, unfiltered, unhinged.
struct TierSizes {
  const char* pool;
  std::array<int, 4> sizes;
};

TEST(BunnyLines, FillEveryPoolToItsTierSizes) {
  const TierSizes expected[] = {
      {"idle", {32, 30, 18, 18}}, {"done", {18, 10, 7, 5}},    {"tap", {12, 7, 5, 4}},
      {"welcome", {6, 3, 2, 2}},  {"spam", {6, 3, 2, 2}},      {"streak", {6, 4, 2, 2}},
      {"morning", {10, 5, 3, 3}}, {"afternoon", {8, 4, 2, 2}}, {"evening", {7, 4, 2, 2}},
      {"night", {12, 5, 3, 3}},   {"bored", {12, 5, 2, 2}},    {"progress", {5, 3, 2, 2}},
      {"monday", {4, 3, 2, 2}},
  };
  const BunnyLineBook& book = bunnyLineBook();
  for (const TierSizes& pool : expected) {
    const BunnyLinePool* found = book.pool(pool.pool);
    ASSERT_TRUE(found) << pool.pool;
    for (std::size_t tier = 0; tier < 4; ++tier) {
      EXPECT_EQ(found->tiers[tier].size(), pool.sizes[tier]) << pool.pool << " tier " << tier;
    }
  }
  // The pools compared in full elsewhere make up the rest of the total, so a new pool fails here
  // until one of the two lists names it, and a pool must not stand in both.
  EXPECT_EQ(book.pools.size(), std::size(expected) + testing::kWholePools.size());
}

TEST(BunnyLines, GiveEveryEdgeALineOfEveryPoolWithinTheLimit) {
  QSet<QString> seen;
  for (const BunnyLinePool& pool : bunnyLineBook().pools) {
    for (const CompanionEdge edge : kAllEdges) {
      EXPECT_FALSE(bunnyTiersFor(pool.tiers, edge).isEmpty()) << pool.id.toStdString();
    }
    for (std::size_t tier = 0; tier < 4; ++tier) {
      for (const QString& line : pool.tiers[tier]) {
        EXPECT_LE(line.size(), 96) << line.toStdString();
        EXPECT_FALSE(line.trimmed().isEmpty()) << pool.id.toStdString();
        // Only the last tier may use capitals.
        if (tier < 3) {
          EXPECT_EQ(line, line.toLower()) << line.toStdString();
        }
        // The set spans the whole book, so a line repeated within one pool trips this as well.
        EXPECT_FALSE(seen.contains(line)) << "said by two pools: " << line.toStdString();
        seen.insert(line);
      }
    }
  }
}

TEST(BunnyLines, KeepTheGivenTextsWordForWord) {
  const BunnyLineBook& book = bunnyLineBook();
  EXPECT_EQ(book.openers, testing::kFixedOpeners);
  EXPECT_EQ(book.closers, testing::kFixedClosers);
  EXPECT_EQ(book.kaomoji, testing::kFixedKaomoji);
  EXPECT_EQ(book.emoji, testing::kFixedEmoji);
  EXPECT_EQ(book.celebrationEmoji, testing::kFixedCelebration);
  for (const testing::FixedPool& fixed : testing::kWholePools) {
    const BunnyLinePool* pool = book.pool(fixed.id);
    ASSERT_TRUE(pool) << fixed.id;
    EXPECT_EQ(pool->tiers, fixed.tiers) << fixed.id;
  }
  for (const testing::FixedPool& fixed : testing::kSampledPools) {
    const BunnyLinePool* pool = book.pool(fixed.id);
    ASSERT_TRUE(pool) << fixed.id;
    for (std::size_t tier = 0; tier < 4; ++tier) {
      // Only the beginning of a sampled tier is compared, so its first lines must keep their words
      // and order while later ones are free.
      EXPECT_EQ(pool->tiers[tier].mid(0, fixed.tiers[tier].size()), fixed.tiers[tier]) << fixed.id;
    }
  }
  for (const testing::FixedStory& story : testing::kFixedStories) {
    // The checked access throws on an index past the end, so a missing story fails the test
    // instead of reading beyond the vector.
    EXPECT_EQ(book.stories.at(static_cast<std::size_t>(story.index)), story.lines);
  }
}

TEST(BunnyLines, TellFortyFiveStoriesOfTheirLengths) {
  const std::vector<QStringList>& stories = bunnyLineBook().stories;
  ASSERT_EQ(stories.size(), 45u);
  for (std::size_t i = 0; i < stories.size(); ++i) {
    // Stories 0, 1 and 5 have four lines, the others below 20 have three, and the remaining 25
    // have two: 12 + 51 + 50 = 113 lines.
    const qsizetype expected = i >= 20 ? 2 : (i == 0 || i == 1 || i == 5) ? 4 : 3;
    EXPECT_EQ(stories[i].size(), expected) << "story " << i;
    for (const QString& line : stories[i]) EXPECT_LE(line.size(), 96) << line.toStdString();
  }
}

TEST(BunnyLines, DrawTiersAndSetsByEdge) {
  const BunnyTiers tiers{{{"g"}, {"s"}, {"f"}, {"h"}}};
  EXPECT_EQ(bunnyTiersFor(tiers, CompanionEdge::gentle), QStringList({"g"}));
  EXPECT_EQ(bunnyTiersFor(tiers, CompanionEdge::spicy), QStringList({"g", "s"}));
  EXPECT_EQ(bunnyTiersFor(tiers, CompanionEdge::unfiltered), QStringList({"g", "s", "f"}));
  // The highest edge does not simply add a tier: it gains the last one and loses the gentle one.
  // Emoji sets move on sooner, since the unfiltered edge already leaves out the first set.
  EXPECT_EQ(bunnyTiersFor(tiers, CompanionEdge::unhinged), QStringList({"s", "f", "h"}));
  const std::array<QStringList, 3> sets{{{"1"}, {"2"}, {"3"}}};
  EXPECT_EQ(bunnySetsFor(sets, CompanionEdge::gentle), QStringList({"1"}));
  EXPECT_EQ(bunnySetsFor(sets, CompanionEdge::spicy), QStringList({"1", "2"}));
  EXPECT_EQ(bunnySetsFor(sets, CompanionEdge::unfiltered), QStringList({"2", "3"}));
  EXPECT_EQ(bunnySetsFor(sets, CompanionEdge::unhinged), QStringList({"3"}));
}

TEST(BunnyLines, ShipAPictureForEveryEmojiCode) {
  const BunnyLineBook& book = bunnyLineBook();
  QStringList codes = book.celebrationEmoji;
  for (const QStringList& set : book.emoji) codes += set;
  codes.removeDuplicates();
  EXPECT_EQ(codes.size(), 20);
  for (const QString& code : codes) {
    const QString path = QStringLiteral(":/assets/companion/emoji/%1.webp").arg(code);
    EXPECT_TRUE(QFile::exists(path)) << path.toStdString();
    // An image that fails to decode has size 0 × 0, so this also catches a damaged file or a Qt
    // build that cannot read WebP.
    EXPECT_EQ(QImage(path).size(), QSize(72, 72)) << path.toStdString();
  }
}

}  // namespace
}  // namespace nolvex
