#include <gtest/gtest.h>

#include <algorithm>

#include "PdfTestSupport.h"
#include "utils/export/pdf/layout/PdfTextLayout.h"

namespace nolvex {
namespace {

QString lineText(const PdfTextLine& line) {
  QString text;
  for (const PdfTextFragment& fragment : line.fragments) text += fragment.text;
  return text;
}

std::vector<PdfPlacedGlyph> placedGlyphs(const PdfTextLine& line) {
  std::vector<std::pair<double, PdfPlacedGlyph>> placed;
  for (const PdfTextFragment& fragment : line.fragments) {
    for (const PdfPlacedGlyph& glyph : fragment.glyphs->glyphs) {
      placed.emplace_back(fragment.x + glyph.x * fragment.style.size, glyph);
    }
  }
  std::stable_sort(placed.begin(), placed.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<PdfPlacedGlyph> glyphs;
  for (const auto& entry : placed) glyphs.push_back(entry.second);
  return glyphs;
}

TEST(PdfShapedText, ARightToLeftParagraphReadsFromTheRightEdge) {
  const struct {
    QString text;
    bool rightToLeft;
    QString leftGlyph;  // the text of the glyph furthest left
    QString rightGlyph;
  } cases[] = {
      {QStringLiteral("سلام عليكم"), true, QStringLiteral("م"), QStringLiteral("س")},
      {QStringLiteral("Привет سلام"), false, QStringLiteral("П"), QStringLiteral("س")},
      // The lam-alef ligature is one glyph that stands for both letters.
      {QStringLiteral("لا"), true, QStringLiteral("لا"), QStringLiteral("لا")},
  };
  for (const auto& c : cases) {
    const std::vector<PdfTextLine> lines =
        breakPdfParagraph(PdfParagraph::of(c.text, PdfTextStyle{PdfFace::helvetica, 12}), 400);
    ASSERT_EQ(lines.size(), 1U) << c.text.toStdString();
    EXPECT_EQ(lines[0].rightToLeft, c.rightToLeft) << c.text.toStdString();
    const std::vector<PdfPlacedGlyph> glyphs = placedGlyphs(lines[0]);
    ASSERT_FALSE(glyphs.empty());
    EXPECT_EQ(glyphs.front().text, c.leftGlyph) << c.text.toStdString();
    EXPECT_EQ(glyphs.back().text, c.rightGlyph) << c.text.toStdString();

    // Laid out at the start of a 515-point column, a right-to-left line ends at its right edge.
    PdfFlow flow;
    flow.margins = PdfInsets{40, 44, 40, 44};
    flow.elements = {PdfParagraph::of(c.text, PdfTextStyle{PdfFace::helvetica, 12})};
    PdfContent content;
    content.parts.push_back(flow);
    const std::vector<Json> items =
        testing::dumpedItems(testing::pdfLayoutOf(content)["pages"][0], "text");
    ASSERT_FALSE(items.empty());
    double left = 1e9;
    double right = 0;
    for (const Json& item : items) {
      left = std::min(left, item["x"].get<double>());
      right = std::max(right, item["x"].get<double>() + item["width"].get<double>());
    }
    if (c.rightToLeft) {
      EXPECT_NEAR(right, kPdfA4Width - 40, 0.01) << c.text.toStdString();
    } else {
      EXPECT_NEAR(left, 40, 0.01) << c.text.toStdString();
    }
  }
}

TEST(PdfShapedText, LinesBreakWhereTheScriptAllowsAndKeepEveryCharacter) {
  const QString ideographs = QStringLiteral("这是一个很长的句子中间没有任何空格但是仍然需要换行");
  const struct {
    QString text;
    double width;
    int maxLines;
    QStringList lines;  // empty: only checked to fit and to keep the text
  } cases[] = {
      // Ideographs break between any two of them.
      {ideographs, 60, 0, {}},
      // Words break at spaces, the spaces at a line's end left out.
      {QStringLiteral("Привет мир"), 45, 0, {QStringLiteral("Привет"), QStringLiteral("мир")}},
      // A line feed starts a line, an empty one too, but the text's last one does not.
      {QStringLiteral("Привет\n\nмир\n"),
       400,
       0,
       {QStringLiteral("Привет"), QString(), QStringLiteral("мир")}},
      {ideographs, 60, 2, {}},
  };
  for (const auto& c : cases) {
    const PdfTextStyle style{PdfFace::helvetica, 10};
    PdfParagraph paragraph = PdfParagraph::of(c.text, style);
    paragraph.maxLines = c.maxLines;
    const std::vector<PdfTextLine> lines = breakPdfParagraph(paragraph, c.width);
    QStringList texts;
    for (const PdfTextLine& line : lines) {
      texts << lineText(line);
      EXPECT_LE(line.width, c.width + 1e-6) << c.text.toStdString();
      EXPECT_DOUBLE_EQ(line.height(), pdfLineHeight(10));
    }
    if (!c.lines.isEmpty()) {
      EXPECT_EQ(texts, c.lines);
    } else if (c.maxLines > 0) {
      EXPECT_EQ(static_cast<int>(lines.size()), c.maxLines);
      EXPECT_TRUE(c.text.startsWith(texts.join(QString())));
    } else {
      EXPECT_GT(lines.size(), 2U);
      EXPECT_EQ(texts.join(QString()), c.text);
    }
  }
}

}  // namespace
}  // namespace nolvex
