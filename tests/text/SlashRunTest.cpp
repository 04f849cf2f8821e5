/*
 * Checks how the slash command being typed is found from a text and a caret. The result holds the
 * index of the slash and the query after it, up to the caret.
 */
#include <gtest/gtest.h>

#include "utils/slash/SlashRun.h"

namespace nolvex {
namespace {

TEST(SlashRunAt, FindsTheCommandBeforeTheCaret) {
  EXPECT_EQ(slashRunAt("see /tab", 8), (SlashRun{4, "tab"}));
  EXPECT_EQ(slashRunAt("/", 1), (SlashRun{0, ""}));
  EXPECT_EQ(slashRunAt("(/code) more", 6), (SlashRun{1, "code"}));
  EXPECT_EQ(slashRunAt("line\n/h1", 8), (SlashRun{5, "h1"}));
  EXPECT_EQ(slashRunAt(QStringLiteral("\u201C/quote"), 7), (SlashRun{1, "quote"}));
  EXPECT_EQ(slashRunAt("/" + QString(24, 'x'), 25), (SlashRun{0, QString(24, 'x')}));
}

TEST(SlashRunAt, RejectsWhatIsNotACommand) {
  // A slash right after a letter, a space or line break in the query, more than 24 characters, or
  // a caret outside the text each give no result.
  const struct {
    QString text;
    qsizetype caret;
  } cases[] = {
      {"and/or", 6},    {"/two words", 10}, {"/" + QString(25, 'x'), 26},
      {"/h1\nnext", 8}, {"no slash", 8},    {"see /tab", -1},
      {"see /tab", 9},  {"x", 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(slashRunAt(c.text, c.caret), std::nullopt) << c.text.toStdString() << " @" << c.caret;
  }
}

}  // namespace
}  // namespace nolvex
