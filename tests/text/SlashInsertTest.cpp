/*
 * Checks which block kinds a typed query offers, and in what order. The lists are compared whole,
 * so a change in ranking fails as much as a missing kind. best must agree with the head of that
 * list.
 */
#include <gtest/gtest.h>

#include "models/page/SlashInsert.h"

namespace nolvex {
namespace {

using K = PageBlockKind;

TEST(SlashInsert, RanksExactThenPrefixThenInnerMatches) {
  // A blank query gives a fixed starting list. Case and outer spaces are ignored, but the space
  // inside "pie c" counts.
  const struct {
    const char* query;
    QList<PageBlockKind> kinds;
  } cases[] = {
      {"", {K::text, K::heading, K::checklist, K::bullets, K::subtitle}},
      {"   ", {K::text, K::heading, K::checklist, K::bullets, K::subtitle}},
      {"h1", {K::heading}},
      {" H1 ", {K::heading}},
      {"bar", {K::chart, K::progress}},
      // "checklist" holds "li" (20) and ranks 2, ahead of the other 20s.
      {"li", {K::bullets, K::divider, K::links, K::chartLine, K::checklist}},
      {"pie c", {K::chartPie}},
      {"zzz", {}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SlashInsert::matching(QString::fromUtf8(c.query)), c.kinds) << c.query;
  }
}

TEST(SlashInsert, BestIsTheFirstMatch) {
  EXPECT_EQ(SlashInsert::best("quo"), K::quote);
  EXPECT_EQ(SlashInsert::best("zzz"), std::nullopt);
}

TEST(SlashInsert, NeverOffersKindsWithoutSlashNames) {
  // These queries are words from the excluded kinds' own names, the likeliest way for one to slip
  // in.
  for (const char* query : {"sign", "page", "voice", "title"}) {
    for (const PageBlockKind kind : SlashInsert::matching(QString::fromUtf8(query))) {
      EXPECT_NE(kind, K::signature);
      EXPECT_NE(kind, K::pageTitle);
      EXPECT_NE(kind, K::voiceClip);
    }
  }
}

}  // namespace
}  // namespace nolvex
