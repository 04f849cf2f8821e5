/*
 * Checks the edits behind formatting commands. Each function takes a text with a selection and
 * returns a MarkupEdit, the new text with the selection moved to match. Toggling has to undo
 * itself, so several cases feed one call's result into the next. An invalid selection must return
 * the input untouched.
 */
#include <gtest/gtest.h>

#include "utils/markup/LinePrefix.h"
#include "utils/markup/MarkupEditing.h"

namespace nolvex {

void PrintTo(const MarkupEdit& edit, std::ostream* os) {
  *os << '"' << edit.text.toStdString() << "\" [" << edit.start << ", " << edit.end << ']';
}

namespace {

TEST(ToggleInlineMarker, WrapsAndUnwraps) {
  const QString bold = QStringLiteral("**");
  // Two characters inserted before the selection move it from 6 to 11 onto 8 to 13, so the same
  // words stay selected.
  EXPECT_EQ(toggleInlineMarker("hello world", 6, 11, bold), (MarkupEdit{"hello **world**", 8, 13}));
  EXPECT_EQ(toggleInlineMarker("hello **world**", 8, 13, bold), (MarkupEdit{"hello world", 6, 11}));
  // Here the markers are inside the selection, not around it as in the case above, and they are
  // still removed.
  EXPECT_EQ(toggleInlineMarker("hello **world**", 6, 15, bold), (MarkupEdit{"hello world", 6, 11}));
  // With nothing selected an empty pair is inserted and the caret lands between its halves, ready
  // for typing.
  EXPECT_EQ(toggleInlineMarker("hello", 5, 5, bold), (MarkupEdit{"hello****", 7, 7}));
  // A single "*" takes one asterisk from each side, leaving the other pair in place.
  EXPECT_EQ(toggleInlineMarker("**x**", 2, 3, "*"), (MarkupEdit{"*x*", 1, 2}));
}

TEST(MarkupEditing, OutOfRangeSelectionsChangeNothing) {
  const QString text = QStringLiteral("# a\nb");
  // In turn: start after end, an end one past the 5 characters of the text, and a negative start.
  for (const auto& [start, end] : {std::pair{3, 1}, std::pair{0, 6}, std::pair{-1, 2}}) {
    const MarkupEdit unchanged{text, start, end};
    EXPECT_EQ(toggleInlineMarker(text, start, end, "**"), unchanged);
    EXPECT_EQ(toggleLinePrefix(text, start, end, "bullet"), unchanged);
    EXPECT_EQ(setLineSize(text, start, end, 2), unchanged);
  }
}

TEST(LinePrefixOf, RecognisesListAndQuotePrefixes) {
  // The number is the prefix length with its trailing space, so "12. " is 4. Four digits, or no
  // space after the mark, make it ordinary text.
  const struct {
    const char* line;
    LinePrefix prefix;
  } cases[] = {
      {"- [ ] a", {"todo", 6, false}},
      {"- [x] a", {"todo", 6, true}},
      {"- [X] a", {"todo", 6, true}},
      {"- a", {"bullet", 2, false}},
      {"> a", {"quote", 2, false}},
      {"12. x", {"number", 4, false}},
      {"1234. x", {}},
      {"1.x", {}},
      {"-a", {}},
      {"", {}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(linePrefixOf(QString::fromUtf8(c.line)), c.prefix) << c.line;
}

TEST(ToggleLinePrefix, AppliesToEveryLineOrRemovesFromAll) {
  EXPECT_EQ(toggleLinePrefix("a\nb", 0, 3, "number"), (MarkupEdit{"1. a\n2. b", 3, 9}));
  EXPECT_EQ(toggleLinePrefix("1. a\n2. b", 3, 9, "number"), (MarkupEdit{"a\nb", 0, 3}));
  EXPECT_EQ(toggleLinePrefix("1. a\n2. b", 0, 9, "bullet").text, "- a\n- b");
  // The second line has no prefix yet, so the call applies to both lines instead of removing, and
  // the ticked box starts again unticked.
  EXPECT_EQ(toggleLinePrefix("- [x] done\nnext", 0, 12, "todo").text, "- [ ] done\n- [ ] next");
  // Both prefixes are two characters long, so the caret does not move.
  EXPECT_EQ(toggleLinePrefix("x\n- a\ny", 3, 3, "quote"), (MarkupEdit{"x\n> a\ny", 3, 3}));
  // Only the lines the selection touches change.
  EXPECT_EQ(toggleLinePrefix("one\ntwo\nthree", 5, 5, "bullet"),
            (MarkupEdit{"one\n- two\nthree", 7, 7}));
}

// Asking for the level a line already has removes it, and size 0 always removes. Four hashes are
// no heading, so they stay as text behind the new prefix.
TEST(SetLineSize, TogglesHeadingLevels) {
  const struct {
    const char* text;
    int size;
    const char* result;
  } cases[] = {
      {"Title", 1, "# Title"},        {"# Title", 1, "Title"}, {"# Title", 2, "## Title"},
      {"### Title", 0, "Title"},      {"Title", 0, "Title"},   {"#### x", 3, "### #### x"},
      {"a\n## b", 3, "### a\n### b"},
  };
  for (const auto& c : cases) {
    const QString text = QString::fromUtf8(c.text);
    EXPECT_EQ(setLineSize(text, 0, text.size(), c.size).text, QString::fromUtf8(c.result))
        << c.text;
  }
}

TEST(SetLineSize, MovesTheSelectionWithThePrefixes) {
  // The end sits inside the second line's "# ": it lands just after the new "## ".
  EXPECT_EQ(setLineSize("# A\n# B", 3, 5, 2), (MarkupEdit{"## A\n## B", 4, 8}));
  EXPECT_EQ(setLineSize("# A\n# B", 1, 7, 2), (MarkupEdit{"## A\n## B", 3, 9}));
  EXPECT_EQ(setLineSize("Title", 5, 5, 1), (MarkupEdit{"# Title", 7, 7}));
  // Removing "## " takes 3 characters from before the caret: 8 becomes 5.
  EXPECT_EQ(setLineSize("## Title", 8, 8, 2), (MarkupEdit{"Title", 5, 5}));
}

}  // namespace
}  // namespace nolvex
