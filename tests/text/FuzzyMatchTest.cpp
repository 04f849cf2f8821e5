#include <gtest/gtest.h>

#include "utils/fuzzy/FuzzyMatch.h"

namespace nolvex {
namespace {

TEST(BoundedEditDistance, CountsEditsUpToTheLimit) {
  const struct {
    const char* a;
    const char* b;
    int limit;
    int distance;
  } cases[] = {
      {"kitten", "mitten", 2, 1}, {"flaw", "lawn", 2, 2},      {"a", "abcd", 2, 3},
      {"same", "same", 0, 0},     {"", "abc", 3, 3},           {"abc", "", 5, 3},
      {"abcdef", "ghijkl", 2, 3}, {"kitten", "sitting", 3, 3},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(boundedEditDistance(QString::fromUtf8(c.a), QString::fromUtf8(c.b), c.limit),
              c.distance)
        << c.a << " / " << c.b;
  }
}

TEST(FuzzyContains, ToleratesTyposByQueryLength) {
  EXPECT_EQ(allowedTypos(3), 0);
  EXPECT_EQ(allowedTypos(4), 1);
  EXPECT_EQ(allowedTypos(6), 1);
  EXPECT_EQ(allowedTypos(7), 2);
  const struct {
    const char* text;
    const char* query;
    bool matches;
  } cases[] = {
      {"anything", "", true},
      {"concatenate", "cat", true},
      {"team meeting notes", "meting", true},
      {"xylophone", "xyz", false},
      {"meetings", "meetng", true},  // only through the prefix "meeting"
      {"quarterly report", "raport", true},
      {"quarterly report", "budget", false},
      {"quarterly report", "reprot", false},  // a swap costs two edits
      {"teamMeeting", "meting", true},        // upper case separates words: "team", "eeting"
      {"a-b c", "abcd", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(fuzzyContains(QString::fromUtf8(c.text), QString::fromUtf8(c.query)), c.matches)
        << c.text << " / " << c.query;
  }
}

}  // namespace
}  // namespace nolvex
