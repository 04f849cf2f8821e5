/*
 * Pins the palette's matching: first the kind and score of single label and query pairs, then the
 * order these scores give the real command labels.
 */
#include <gtest/gtest.h>

#include "widgets/palette/PaletteCommands.h"
#include "widgets/palette/PaletteRank.h"

namespace nolvex {
namespace {

using Kind = PaletteRank::MatchKind;

// Ranks the labels themselves, so the results can be compared as plain strings.
std::vector<QString> rankedLabels(const QString& query) {
  std::vector<QString> labels;
  for (const auto& entry : paletteCommands()) labels.push_back(entry.label);
  return PaletteRank::rank<QString>(labels, query, [](const QString& l) { return l; });
}

TEST(PaletteRankTest, ScoreLadder) {
  struct Case {
    const char* label;
    const char* query;
    std::optional<PaletteRank::Score> expected;
  };
  // The upper four kinds fit a base of 1000, 800, 600 or 400 plus what the label's length leaves
  // of 60: "Zoom in" has 7 characters, so 1000 + 53 = 1053. Subsequences fit 200 minus the
  // distance between the matched letters: in "Plan today…" n and t are 2 apart, giving 198.
  const Case cases[] = {
      {"Zoom in", "zo", PaletteRank::Score{Kind::Prefix, 1053}},
      {"Clear selection", " SEL ", PaletteRank::Score{Kind::WordPrefix, 845}},
      {"New task…", "nt", PaletteRank::Score{Kind::Initials, 651}},
      {"Keyboard shortcuts", "ts", PaletteRank::Score{Kind::Substring, 442}},
      {"Plan today…", "nt", PaletteRank::Score{Kind::Subsequence, 198}},
      {"New collection…", "nt", PaletteRank::Score{Kind::Subsequence, 190}},
      {"Settings", "zz", std::nullopt},
      {"Settings", "   ", PaletteRank::Score{Kind::Prefix, 0}},
      {"A label that is quite certainly sixty or more characters long, yes", "a",
       PaletteRank::Score{Kind::Prefix, 1000}},
      // Non-ASCII letters end a word.
      {"Café Ölbaum", "lb", PaletteRank::Score{Kind::WordPrefix, 849}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PaletteRank::score(c.label, c.query), c.expected) << c.label << " / " << c.query;
  }
}

TEST(PaletteRankTest, RanksCommandLabels) {
  EXPECT_EQ(rankedLabels("").size(), 28u);
  // Both are prefix matches, and the shorter label wins by one point, 1053 to 1052.
  EXPECT_EQ(rankedLabels("zo"), (std::vector<QString>{"Zoom in", "Zoom out"}));
  EXPECT_EQ(rankedLabels("ex"),
            (std::vector<QString>{"Export as calendar", "Export everything as CSV",
                                  "Export everything as JSON", "Export everything as Markdown"}));
  const auto nt = rankedLabels("nt");
  ASSERT_GE(nt.size(), 5u);
  // The initials of "New task…" score 651; the others are subsequences at 198, 198, 194 and 190.
  EXPECT_EQ((std::vector<QString>(nt.begin(), nt.begin() + 5)),
            (std::vector<QString>{"New task…", "Plan today…", "Import notes from another app",
                                  "New note…", "New collection…"}));
  const auto ts = rankedLabels("ts");
  EXPECT_EQ(ts.front(), "Keyboard shortcuts");
  EXPECT_EQ(ts[1], "New task…");
  EXPECT_EQ(ts[2], "Speak a task…");
  EXPECT_TRUE(rankedLabels("qqq").empty());
}

}  // namespace
}  // namespace nolvex
