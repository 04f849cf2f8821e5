/*
 * Checks text measurement and line breaking through exact numbers, with no PDF written. Most
 * layout cases use Courier at size 10, where a character is 6 points wide, so a width limit
 * converts directly into a character count. Lines are compared as plain strings by joining their
 * fragments, and positions are checked separately where styles mix.
 */
#include <gtest/gtest.h>

#include "utils/export/pdf/layout/PdfFontMetrics.h"
#include "utils/export/pdf/layout/PdfTextLayout.h"

namespace nolvex {
namespace {

PdfTextStyle styleOf(PdfFace face, double size) {
  return PdfTextStyle{face, size};
}

QStringList lineTexts(const std::vector<PdfTextLine>& lines) {
  QStringList texts;
  for (const PdfTextLine& line : lines) {
    QString text;
    for (const PdfTextFragment& fragment : line.fragments) text += fragment.text;
    texts << text;
  }
  return texts;
}

TEST(PdfFontMetrics, MeasuresWithTheBuiltInWidths) {
  // Widths are in thousandths of the font size: 667 at size 10 measures 6.67 points.
  EXPECT_EQ(pdfGlyphWidth(PdfFace::helvetica, u'A'), 667);
  EXPECT_EQ(pdfGlyphWidth(PdfFace::courier, u'W'), 600);
  EXPECT_EQ(pdfGlyphWidth(PdfFace::courier, u'i'), 600);
  EXPECT_EQ(pdfGlyphWidth(PdfFace::helveticaBold, u'A'), 722);
  // The oblique faces share the widths of their upright ones.
  EXPECT_EQ(pdfGlyphWidth(PdfFace::helveticaOblique, u'r'),
            pdfGlyphWidth(PdfFace::helvetica, u'r'));
  EXPECT_EQ(pdfGlyphWidth(PdfFace::helveticaBoldOblique, u'r'),
            pdfGlyphWidth(PdfFace::helveticaBold, u'r'));
  EXPECT_EQ(pdfGlyphWidth(PdfFace::helvetica, u'\u00A0'), pdfGlyphWidth(PdfFace::helvetica, u' '));
  EXPECT_EQ(pdfGlyphWidth(PdfFace::helvetica, u'\u00E9'), 556);
  EXPECT_EQ(pdfGlyphWidth(PdfFace::helvetica, u'\t'), 0);

  EXPECT_DOUBLE_EQ(pdfTextWidth(styleOf(PdfFace::helvetica, 10), u"A"), 6.67);
  EXPECT_DOUBLE_EQ(pdfTextWidth(styleOf(PdfFace::courier, 12), u"WWW"), 21.6);
  PdfTextStyle spaced = styleOf(PdfFace::helvetica, 10);
  spaced.letterSpacing = 0.8;
  // Spacing follows each character, the last one included: two times 0.8 gives 1.6.
  EXPECT_DOUBLE_EQ(pdfTextWidth(spaced, u"AA"), 13.34 + 1.6);
}

TEST(PdfTextLayout, BreaksAtSpacesAndDropsTheSpacesAtTheBreak) {
  const PdfParagraph paragraph =
      PdfParagraph::of(QStringLiteral("one two three four"), styleOf(PdfFace::courier, 10));
  // Six characters of 6 points each fit in 36.
  const std::vector<PdfTextLine> lines = breakPdfParagraph(paragraph, 6 * 9);
  // The limit of 54 points holds nine characters. "one two" takes 42, adding " three" would need
  // 78, and "three four" would need 60.
  EXPECT_EQ(lineTexts(lines), (QStringList{"one two", "three", "four"}));
  EXPECT_DOUBLE_EQ(lines[0].width, 42);
  EXPECT_DOUBLE_EQ(lines[0].height(), 12);
  EXPECT_EQ(lineTexts(breakPdfParagraph(paragraph, 1000)), QStringList{"one two three four"});
}

TEST(PdfTextLayout, BreaksAWordWiderThanTheLineBetweenCharacters) {
  const PdfParagraph paragraph =
      PdfParagraph::of(QStringLiteral("ab abcdefghij"), styleOf(PdfFace::courier, 10));
  // Four characters fit in 24 points. The long word starts on a line of its own instead of filling
  // the space left after "ab".
  EXPECT_EQ(lineTexts(breakPdfParagraph(paragraph, 24)), (QStringList{"ab", "abcd", "efgh", "ij"}));
  // Even a line narrower than one character takes one.
  EXPECT_EQ(lineTexts(breakPdfParagraph(PdfParagraph::of("abc", styleOf(PdfFace::courier, 10)), 1)),
            (QStringList{"a", "b", "c"}));
}

TEST(PdfTextLayout, LineFeedsStartLinesAndLeadingSpacesStay) {
  const PdfParagraph paragraph = PdfParagraph::of(QStringLiteral("  indented\n\nafter a gap\n"),
                                                  styleOf(PdfFace::courier, 10));
  EXPECT_EQ(lineTexts(breakPdfParagraph(paragraph, 1000)),
            (QStringList{"  indented", "", "after a gap"}));
  // A paragraph of nothing but spaces gives no line at all, unlike the empty line between two line
  // feeds.
  EXPECT_TRUE(
      breakPdfParagraph(PdfParagraph::of(QStringLiteral("   "), styleOf(PdfFace::courier, 10)), 100)
          .empty());
}

TEST(PdfTextLayout, KeepsStyledPiecesOfAWordTogether) {
  PdfParagraph paragraph;
  paragraph.spans = {{QStringLiteral("aaa bb"), styleOf(PdfFace::courier, 10)},
                     {QStringLiteral("BB"), styleOf(PdfFace::courier, 20)},
                     {QStringLiteral(" c"), styleOf(PdfFace::courier, 10)}};
  const std::vector<PdfTextLine> lines = breakPdfParagraph(paragraph, 50);
  // "aaa bbBB" would take 36 + 24 = 60 points, over the limit of 50. The break therefore goes back
  // to the space inside the first span, not to the boundary between spans, and "bbBB c" takes 12 +
  // 24 + 12 = 48.
  ASSERT_EQ(lineTexts(lines), (QStringList{"aaa", "bbBB c"}));
  ASSERT_EQ(lines[1].fragments.size(), 3u);
  EXPECT_DOUBLE_EQ(lines[1].fragments[1].x, 12);
  EXPECT_DOUBLE_EQ(lines[1].fragments[2].x, 36);
  // The line is as tall as its largest size.
  EXPECT_DOUBLE_EQ(lines[1].height(), pdfLineHeight(20));
}

TEST(PdfTextLayout, StopsAtTheMostLinesAndMeasuresItsNaturalWidth) {
  PdfParagraph paragraph =
      PdfParagraph::of(QStringLiteral("a b c d e f"), styleOf(PdfFace::courier, 10));
  paragraph.maxLines = 2;
  // One character fits a line, so "c" to "f" are dropped once two lines exist.
  EXPECT_EQ(lineTexts(breakPdfParagraph(paragraph, 6)), (QStringList{"a", "b"}));
  // The natural width is that of the widest line: "abcd" at four times 6 points.
  EXPECT_DOUBLE_EQ(
      pdfParagraphNaturalWidth(PdfParagraph::of("ab\nabcd", styleOf(PdfFace::courier, 10))), 24);
}

}  // namespace
}  // namespace nolvex
