/*
 * Checks how a mention is recognised in the text before the caret, either as an open "[[" link or
 * as a word after an at sign. A table runs nixoMentionAt over texts and caret positions and
 * compares the start, query and end it finds. Start is the position of the opening mark, the query
 * is the text from behind the mark to the caret, and end closes the span that belongs to the
 * mention. A second test covers which queries count as asking the companion.
 */
#include <gtest/gtest.h>

#include <optional>

#include "models/companion/NixoMention.h"

namespace nolvex {
namespace {

struct MentionCase {
  const char* name;
  QString text;
  int caret;  // -1: at the end of the text
  std::optional<NixoMention> expected;
};

TEST(NixoMentionAt, FindsOpenLinksAndWordsBeforeTheCaret) {
  // The caret at 10 stands right before "]]", so the end moves past the brackets to 12. When other
  // text comes before the closing brackets, as in "[[pro x]]", the end stays at the caret.
  const QString closed = QStringLiteral("see [[proj]] later");
  // An at sign directly after a letter or digit opens no mention, but one after a space, line
  // feed, parenthesis or quote does. A space ends an at-mention unless its first word names the
  // companion; a line feed ends both forms.
  const std::vector<MentionCase> cases = {
      {"open link", QStringLiteral("see [[proj"), -1, NixoMention{4, QStringLiteral("proj"), 10}},
      {"link closed right after the caret", closed, 10, NixoMention{4, QStringLiteral("proj"), 12}},
      {"link with text before its closing", QStringLiteral("see [[pro x]]"), 9,
       NixoMention{4, QStringLiteral("pro"), 9}},
      {"link query may hold spaces", QStringLiteral("[[big plan"), -1,
       NixoMention{0, QStringLiteral("big plan"), 10}},
      {"single bracket does not stop the look-back", QStringLiteral("[[a [b"), -1,
       NixoMention{0, QStringLiteral("a [b"), 6}},
      {"closed link before the caret", QStringLiteral("a [[b]] c"), -1, std::nullopt},
      {"line feed inside the link", QStringLiteral("[[a\nb"), -1, std::nullopt},
      {"at sign inside an address", QStringLiteral("mail a@b"), -1, std::nullopt},
      {"at sign after a digit", QStringLiteral("1@b"), -1, std::nullopt},
      {"at sign after a parenthesis", QStringLiteral("(@ann"), -1, NixoMention{1, QStringLiteral("ann"), 5}},
      {"at sign at the start", QStringLiteral("@ann"), -1, NixoMention{0, QStringLiteral("ann"), 4}},
      {"at sign at a line start", QStringLiteral("x\n@ann"), -1, NixoMention{2, QStringLiteral("ann"), 6}},
      {"at sign after a typographic quote", QStringLiteral("\u201C@ann"), -1,
       NixoMention{1, QStringLiteral("ann"), 5}},
      {"at sign after a space", QStringLiteral("ask @bo"), -1, NixoMention{4, QStringLiteral("bo"), 7}},
      {"bare at sign", QStringLiteral("x @"), -1, NixoMention{2, QString(), 3}},
      {"asking the companion", QStringLiteral("@nixo what next"), -1,
       NixoMention{0, QStringLiteral("nixo what next"), 15}},
      {"asking by the full name", QStringLiteral("@Nolvex help"), -1,
       NixoMention{0, QStringLiteral("Nolvex help"), 12}},
      {"other word then a space", QStringLiteral("@foo bar"), -1, std::nullopt},
      {"line feed between at sign and caret", QStringLiteral("@nixo\nhi"), -1, std::nullopt},
      {"caret before the end", QStringLiteral("@ann rest"), 4, NixoMention{0, QStringLiteral("ann"), 4}},
      {"caret below zero", QStringLiteral("@a"), -2, std::nullopt},
      {"caret beyond the text", QStringLiteral("@a"), 3, std::nullopt},
  };
  for (const auto& c : cases) {
    // Since -1 is taken as the mark for the end of the text, the case with a negative caret uses
    // -2.
    const int caret = c.caret == -1 ? int(c.text.size()) : c.caret;
    const auto found = nixoMentionAt(c.text, caret);
    // Stops the test on a mismatch, so the fields below are read only when both sides hold a
    // mention.
    ASSERT_EQ(found.has_value(), c.expected.has_value()) << c.name;
    if (!found) continue;
    EXPECT_EQ(found->start, c.expected->start) << c.name;
    EXPECT_EQ(found->query, c.expected->query) << c.name;
    EXPECT_EQ(found->end, c.expected->end) << c.name;
  }
}

TEST(NixoMention, AsksOnlyWhenTheFirstWordNamesTheCompanion) {
  EXPECT_TRUE((NixoMention{0, QStringLiteral("NIXO"), 5}.isAsking()));
  EXPECT_TRUE((NixoMention{0, QStringLiteral("nolvex\twhat"), 12}.isAsking()));
  // The whole first word must match, so "nixon" does not count, while a tab ends the word as well
  // as a space.
  EXPECT_FALSE((NixoMention{0, QStringLiteral("nixon"), 6}.isAsking()));
  EXPECT_FALSE((NixoMention{0, QString(), 1}.isAsking()));
}

}  // namespace
}  // namespace nolvex
