/*
 * Checks how a line of inline markup is split into styled spans. parseInline turns text into
 * MarkupSpan values, each holding text without its markers and a MarkupStyle, and the tables
 * compare whole lists. hasInlineMarkup is held to the same rule that a marker counts only once it
 * is closed.
 */
#include <gtest/gtest.h>

#include "utils/markup/InlineMarkup.h"

namespace nolvex {

// GoogleTest finds this by argument-dependent lookup, so it must stay in nolvex itself, outside
// the unnamed namespace.
void PrintTo(const MarkupSpan& span, std::ostream* os) {
  *os << span.toString().toStdString();
}

namespace {

const MarkupStyle plain;
const MarkupStyle bold{.bold = true};
const MarkupStyle italic{.italic = true};

// Unclosed or empty pairs stay as literal text, and code content is not parsed further.
// Neighbouring spans of equal style are joined, so "**a****b**" gives one bold "ab".
TEST(ParseInline, ReadsNestedAndUnclosedMarkers) {
  const struct {
    const char* text;
    QList<MarkupSpan> spans;
  } cases[] = {
      {"", {}},
      {"a **b** c", {{"a ", plain}, {"b", bold}, {" c", plain}}},
      {"**a _b_ c**", {{"a ", bold}, {"b", {.bold = true, .italic = true}}, {" c", bold}}},
      {"`a **b**`", {{"a **b**", {.code = true}}}},
      {"~~gone~~ x", {{"gone", {.strike = true}}, {" x", plain}}},
      {"**unclosed", {{"**unclosed", plain}}},
      {"****", {{"****", plain}}},
      {"__init__", {{"_", plain}, {"init", italic}, {"_", plain}}},
      {"**a****b**", {{"ab", bold}}},
      {"snake_case_name", {{"snake", plain}, {"case", italic}, {"name", plain}}},
  };
  for (const auto& c : cases) EXPECT_EQ(parseInline(QString::fromUtf8(c.text)), c.spans) << c.text;
}

TEST(ParseInline, StylesHaveTextForms) {
  EXPECT_EQ(plain.toString(), "plain");
  EXPECT_EQ((MarkupStyle{.bold = true, .code = true}).toString(), "bold+code");
  EXPECT_EQ(bold.copyWith({.bold = false, .italic = true}), italic);
  EXPECT_EQ((MarkupSpan{"b", bold}).toString(), "\"b\"(bold)");
}

TEST(HasInlineMarkup, NeedsAClosedMarker) {
  EXPECT_FALSE(hasInlineMarkup("a_b"));
  EXPECT_TRUE(hasInlineMarkup("a_b_"));
  EXPECT_FALSE(hasInlineMarkup("****"));
}

}  // namespace
}  // namespace nolvex
