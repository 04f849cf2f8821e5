/*
 * Checks how a text and the two ends of a selection become a SelectedText, or nothing when the
 * selection is not worth asking about. A table feeds pick() both directions, both length limits
 * and ends outside the text. A second test puts the results in a hash set, which needs equality
 * and hashing to agree.
 */
#include <gtest/gtest.h>

#include <QSet>
#include <optional>

#include "models/companion/SelectionAsks.h"

namespace nolvex {
namespace {

TEST(SelectionAsks, TakesSelectionsWorthAskingAboutInEitherDirection) {
  const QString text = QStringLiteral("Call the bank about the loan");
  struct Case {
    const char* name;
    QString text;
    int base;
    int extent;
    std::optional<SelectedText> expected;
  };
  // From 1 to 10 this holds nine characters but three visible ones, which is enough, and the
  // blanks around them stay in the result.
  const QString spaced = QStringLiteral("x  a b c  y");
  const QString longest(SelectionAsks::kLongestSelection, QLatin1Char('w'));
  // One character over the limit gives nothing at all, not a shortened selection.
  const QString tooLong(SelectionAsks::kLongestSelection + 1, QLatin1Char('w'));
  const std::vector<Case> cases = {
      {"collapsed", text, 5, 5, std::nullopt},
      {"two visible characters", QStringLiteral("ab"), 0, 2, std::nullopt},
      {"two visible among blanks", QStringLiteral(" a  b "), 0, 6, std::nullopt},
      {"blanks kept around three", spaced, 1, 10, SelectedText{1, QStringLiteral("  a b c  ")}},
      {"forwards", text, 2, 7, SelectedText{2, QStringLiteral("ll th")}},
      {"backwards", text, 7, 2, SelectedText{2, QStringLiteral("ll th")}},
      {"4000 characters", longest, 0, SelectionAsks::kLongestSelection, SelectedText{0, longest}},
      {"4001 characters", tooLong, 0, SelectionAsks::kLongestSelection + 1, std::nullopt},
      {"end past the text", text, 20, static_cast<int>(text.size()) + 1, std::nullopt},
      {"start before the text", text, -1, 5, std::nullopt},
  };
  for (const Case& c : cases)
    EXPECT_EQ(SelectionAsks::pick(c.text, c.base, c.extent), c.expected) << c.name;
}

TEST(SelectionAsks, EqualSelectionsHashAlike) {
  const QSet<SelectedText> shown{SelectedText{2, QStringLiteral("bank")},
                                 SelectedText{2, QStringLiteral("bank")},
                                 SelectedText{3, QStringLiteral("bank")}};
  EXPECT_EQ(shown.size(), 2);
}

}  // namespace
}  // namespace nolvex
