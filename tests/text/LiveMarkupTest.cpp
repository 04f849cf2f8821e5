/*
 * Checks the rendering of markup into styled runs, and the word count label. With markers shown,
 * the runs must spell the input character for character; with them hidden, markers vanish or turn
 * into glyphs. The tests take the texts of the runs first and then look at single styles by index.
 * Colours and sizes are worked out from the values in liveLook, so changing one there shifts the
 * expected numbers.
 */
#include <gtest/gtest.h>

#include "utils/markup/LiveMarkup.h"
#include "utils/markup/WordCount.h"

namespace nolvex {
namespace {

MarkupLook liveLook() {
  MarkupLook look;
  look.text = 0xFF101010;
  look.muted = 0xFF909090;
  look.accent = 0xFF2050F0;
  look.fontFamily = QStringLiteral("Inter");
  look.fontSize = 13;
  return look;
}

// Reduces runs to their texts, so one comparison fixes both the split and the run count before any
// run is indexed.
QStringList textsOf(const QList<StyledRun>& runs) {
  QStringList texts;
  for (const StyledRun& run : runs) texts << run.text;
  return texts;
}

TEST(RenderMarkup, ShownMarkersSpellTheInputExactly) {
  // Mixes line prefixes, inline forms and an empty line, since losing a single character or line
  // break would break the equality.
  const QString text = QStringLiteral(
      "# Plan\n- [x] done **now**\n- item ~~old~~\n> quote `code`\n12. step ==hi==\n\na *b* c");
  EXPECT_EQ(renderMarkup(text, liveLook(), true).plainText(), text);
  // Empty input yields no runs, yet the base style must still carry the text colour and line
  // height.
  const StyledText empty = renderMarkup(QString(), liveLook(), true);
  EXPECT_TRUE(empty.runs.isEmpty());
  EXPECT_EQ(empty.style.lineHeight, 1.5);
  EXPECT_EQ(empty.style.color, liveLook().text);
}

TEST(RenderMarkup, HiddenMarkersBecomeGlyphs) {
  const QList<StyledRun> todo = renderMarkupLine(u"- [x] done", liveLook(), false);
  // An ASSERT rather than an EXPECT: the lines below index the list and must not run if it is
  // shorter.
  ASSERT_EQ(textsOf(todo), (QStringList{QStringLiteral("\u2611 "), "done"}));
  EXPECT_EQ(todo[0].style.color, liveLook().accent);
  EXPECT_EQ(todo[0].style.fontWeight, 700);
  EXPECT_EQ(todo[1].style.color, liveLook().muted);
  EXPECT_TRUE(todo[1].style.strikeThrough);

  const QList<StyledRun> quote = renderMarkupLine(u"> note", liveLook(), false);
  ASSERT_EQ(textsOf(quote), (QStringList{QStringLiteral("\u2503 "), "note"}));
  EXPECT_TRUE(quote[1].style.italic);
  // Each channel goes from 0x10 to 0x90: 16 + 0.35 * 128 = 60.8, rounded to 61, which is 0x3D.
  EXPECT_EQ(quote[1].style.color, 0xFF3D3D3Du);  // 35% of the way from text to muted

  const QList<StyledRun> heading = renderMarkupLine(u"## Plan", liveLook(), false);
  ASSERT_EQ(textsOf(heading), QStringList{"Plan"});
  // Heading sizes scale with the look's font size: a second-level heading is 18 when the base is
  // 13.
  EXPECT_DOUBLE_EQ(*heading[0].style.fontSize, 13.0 * 18 / 13);
  EXPECT_EQ(heading[0].style.lineHeight, 1.3);

  EXPECT_EQ(textsOf(renderMarkupLine(u"- [ ] a", liveLook(), false)),
            (QStringList{QStringLiteral("\u2610 "), "a"}));
  EXPECT_EQ(textsOf(renderMarkupLine(u"- a", liveLook(), false)),
            (QStringList{QStringLiteral("\u2022  "), "a"}));
  EXPECT_EQ(textsOf(renderMarkupLine(u"3. a", liveLook(), false)), (QStringList{"3. ", "a"}));
}

TEST(RenderMarkup, InlineFormsAndTheirMarkers) {
  const QList<StyledRun> shown = renderMarkupLine(u"x **b** `c`", liveLook(), true);
  ASSERT_EQ(textsOf(shown), (QStringList{"x ", "**", "b", "**", " ", "`", "c", "`"}));
  // 0.55 * 255 = 140.25, which gives the alpha byte 0x8C; the colour bytes stay those of muted.
  EXPECT_EQ(shown[1].style.color, 0x8C909090u);  // muted at 55% opacity
  EXPECT_EQ(shown[2].style.fontWeight, 700);
  EXPECT_EQ(shown[6].style.fontFamily, "JetBrainsMono");
  EXPECT_DOUBLE_EQ(*shown[6].style.fontSize, 13 * 0.92);
  EXPECT_EQ(shown[6].style.background, liveLook().codeFill);

  EXPECT_EQ(textsOf(renderMarkupLine(u"x **b** ==h== ~~s~~", liveLook(), false)),
            (QStringList{"x ", "b", " ", "h", " ", "s"}));
  // Asterisks between digits are not italic markers, so a product such as this stays one run.
  EXPECT_EQ(textsOf(renderMarkupLine(u"2*3*4", liveLook(), false)), QStringList{"2*3*4"});
  const QList<StyledRun> italic = renderMarkupLine(u"a *b* c", liveLook(), false);
  ASSERT_EQ(textsOf(italic), (QStringList{"a ", "b", " c"}));
  EXPECT_TRUE(italic[1].style.italic);
  // The forms do not nest: the content of one is not searched again.
  EXPECT_EQ(textsOf(renderMarkupLine(u"**a ~~b~~**", liveLook(), false)), QStringList{"a ~~b~~"});
}

TEST(RenderMarkup, HeadingMarkersTakeTheHeadingSize) {
  const QList<StyledRun> runs = renderMarkupLine(u"# T **b**", liveLook(), true);
  ASSERT_EQ(textsOf(runs), (QStringList{"# ", "T ", "**", "b", "**"}));
  // Both the line prefix and the inline markers take the size of the heading, not the base 13.
  EXPECT_DOUBLE_EQ(*runs[0].style.fontSize, 22);
  EXPECT_DOUBLE_EQ(*runs[2].style.fontSize, 22);
  EXPECT_EQ(runs[3].style.fontWeight, 700);
}

TEST(WordCountLabel, CountsWordsAndReadingTime) {
  // At 220 words a minute the time rounds up: 220 words take one minute, and one word more makes
  // it two.
  const QString many = QStringLiteral("word ").repeated(221);
  const QString exact = QStringLiteral("word ").repeated(220);
  // Punctuation alone counts as no words and gives an empty label, while an apostrophe, straight
  // or curly, does not split a word.
  const struct {
    QString text;
    const char* label;
  } cases[] = {
      {"", ""},
      {"... --- !!", ""},
      {"one", "1 word · 1 min read"},
      {QStringLiteral("it\u2019s a test"), "3 words · 1 min read"},
      {"don't 42 café", "3 words · 1 min read"},
      {exact, "220 words · 1 min read"},
      {many, "221 words · 2 min read"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(wordCountLabel(c.text), QString::fromUtf8(c.label)) << c.text.left(20).toStdString();
  }
}

}  // namespace
}  // namespace nolvex
