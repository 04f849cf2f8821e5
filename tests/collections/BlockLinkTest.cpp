/*
 * Checks the two notations that begin with an at sign in plain text. BlockLink writes and finds
 * tokens of the form @[title](id), and Relations accepts a text only if it is one such token.
 * inlineMentionAt looks at the text up to the caret and reports which mention, if any, is being
 * typed there.
 */
#include <gtest/gtest.h>

#include "models/links/BlockLink.h"
#include "models/links/InlineMention.h"

namespace nolvex {
namespace {

TEST(BlockLink, TokenStripsBracketsFromTheTitle) {
  // Square and round brackets are taken out of the title because they would end the token early. A
  // title with nothing left becomes "untitled". The id is written unchanged.
  EXPECT_EQ(BlockLink::token("  [Plan] (week 2) ", "abc"), "@[Plan week 2](abc)");
  EXPECT_EQ(BlockLink::token("  ", "abc"), "@[untitled](abc)");
  EXPECT_EQ(BlockLink::token("()[]", "a b"), "@[untitled](a b)");
  const QString token = BlockLink::token("Weekly [review]", "id-1");
  EXPECT_EQ(BlockLink::parseAll(token), QList<BlockLink>({{"Weekly review", "id-1"}}));
}

TEST(BlockLink, FindsEveryTokenInOrder) {
  EXPECT_EQ(BlockLink::parseAll("see @[A](1) and @[B](2), again @[A](1)"),
            QList<BlockLink>({{"A", "1"}, {"B", "2"}, {"A", "1"}}));
  // An empty title is accepted, but an empty id is not, nor one with a space in it.
  EXPECT_EQ(BlockLink::parseAll("@[](x)"), QList<BlockLink>({{"", "x"}}));
  for (const char* text : {"@[A](has space)", "@[A]()", "@[A] (1)", "[A](1)", "@[A](1"}) {
    EXPECT_TRUE(BlockLink::parseAll(text).isEmpty()) << text;
  }
}

TEST(BlockLink, RelationHoldsExactlyOneLink) {
  EXPECT_EQ(Relations::linkIn("@[A](1)"), (BlockLink{"A", "1"}));
  // Text around a link, or a second link, means the value is not a relation.
  EXPECT_EQ(Relations::linkIn("see @[A](1) and @[B](2)"), std::nullopt);
  EXPECT_EQ(Relations::linkIn("plain"), std::nullopt);
}

struct MentionCase {
  const char* text;
  qsizetype caret;  // -1: at the end of the text
  std::optional<InlineMention> mention;
};

TEST(InlineMention, FindsTheMentionAtTheCaret) {
  using enum MentionKind;
  // One at sign gives an open mention, two a hidden one, three none. The number is the index of
  // the first at sign: in "first\n(@ann" it is 7, after five letters, the line break and the
  // bracket. At the start of a line the text after the name becomes the last member, while
  // elsewhere the name must reach the caret. With the caret at 8, "hello @ann" yields only "a".
  const MentionCase cases[] = {
      {"hello @ann", -1, InlineMention{open, 6, "ann", ""}},
      {"note to me@home", -1, std::nullopt},
      {"hello @", -1, InlineMention{open, 6, "", ""}},
      {"@@x", 1, std::nullopt},
      {"@ann please call", -1, InlineMention{open, 0, "ann", "please call"}},
      {"@ann and @bo", -1, InlineMention{open, 0, "ann", "and @bo"}},
      {"@@quiet", -1, InlineMention{hidden, 0, "quiet", ""}},
      {"@@@x", -1, std::nullopt},
      {"@nixo@ann buy milk", -1, InlineMention{courier, 0, "ann", "buy milk"}},
      {"@Nolvex@ann", -1, InlineMention{courier, 0, "ann", ""}},
      {"@nixo", -1, std::nullopt},
      {"@bob@ann", -1, std::nullopt},
      {"@nixo@a@b", -1, std::nullopt},
      {"@ann\nnext line", -1, std::nullopt},
      {"first\n(@ann", -1, InlineMention{open, 7, "ann", ""}},
      {"say \u201C@ann", -1, InlineMention{open, 5, "ann", ""}},
      {"hello @ann", 8, InlineMention{open, 6, "a", ""}},
      {"hello @ann", 6, std::nullopt},
      {"hello @ann", 11, std::nullopt},
      {"hello @ann", -2, std::nullopt},
  };
  for (const MentionCase& c : cases) {
    const QString text = QString::fromUtf8(c.text);
    // In the table -1 already means the end of the text, so -2 is used to pass a real caret of -1.
    const qsizetype caret = c.caret == -1 ? text.size() : c.caret == -2 ? -1 : c.caret;
    EXPECT_EQ(inlineMentionAt(text, caret), c.mention) << c.text << " @" << caret;
  }
}

TEST(InlineMention, TextFormForLogs) {
  const InlineMention mention{MentionKind::courier, 0, "ann", " buy milk "};
  // The message is trimmed in this form, although the member itself keeps its spaces.
  EXPECT_EQ(mention.toString(), "InlineMention(courier, @ann, \"buy milk\")");
}

}  // namespace
}  // namespace nolvex
