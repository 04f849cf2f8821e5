/*
 * Checks where the PDF layout puts paragraphs, pictures, tables, boxes, headings and rows on A4
 * pages. The tests build elements, usually wrap them in a flow with flowOf, hand the content to
 * pdfLayoutOf and read the JSON dump it returns. pagesOf splits that dump into pages and
 * dumpedItems picks the items of one kind, so the expectations are about positions in points, with
 * y growing downwards from the top of the page. Expected values are worked out from the margins
 * and pdfLineHeight, not copied from a run.
 */
#include <gtest/gtest.h>

#include <QImage>

#include "PdfTestSupport.h"
#include "models/export/PdfExport.h"
#include "utils/export/pdf/layout/PdfFontMetrics.h"
#include "utils/export/pdf/layout/PdfImageData.h"
#include "utils/export/pdf/layout/PdfVectorPainter.h"

namespace nolvex {
namespace {

using testing::dumpedItems;
using testing::dumpedText;
using testing::pdfLayoutOf;

constexpr double kTop = 44;
constexpr double kLeft = 40;
// The footer's line of size 8 sits under the content.
const double kContentBottom = kPdfA4Height - 44 - pdfLineHeight(8);
const double kContentHeight = kContentBottom - kTop;

PdfTextStyle courier(double size = 10) {
  return PdfTextStyle{PdfFace::courier, size};
}

PdfContent flowOf(PdfElements elements) {
  PdfFlow flow;
  // The insets go left, top, right, bottom: 40 at the sides, 44 above and below.
  flow.margins = PdfInsets{kLeft, kTop, kLeft, 44};
  flow.footer = &PdfExport::footerFor;
  flow.elements = std::move(elements);
  PdfContent content;
  content.parts.push_back(std::move(flow));
  return content;
}

// Every text and every clip (a picture's, a drawing's) lies inside the content area of its page.
void expectInsideContentArea(const Json& page) {
  for (const char* kind : {"text", "clip"}) {
    for (const Json& item : dumpedItems(page, kind)) {
      // The footer stands under the content area, so it is skipped by its prefix. A clip without a
      // text of its own gives an empty string here and is checked.
      if (item.value("text", "").rfind("Page ", 0) == 0) continue;
      EXPECT_GE(item["y"].get<double>(), kTop - 1e-6) << item.dump();
      EXPECT_LE(item["y"].get<double>() + item["height"].get<double>(), kContentBottom + 1e-6)
          << item.dump();
      if (item["kind"] == "text") {
        EXPECT_GE(item["x"].get<double>(), kLeft - 1e-6) << item.dump();
      }
    }
  }
}

std::vector<Json> pagesOf(const Json& layout) {
  // Copies the pages out, so a caller may pass a temporary layout and keep the result.
  return layout["pages"].get<std::vector<Json>>();
}

TEST(PdfFlowLayout, ALongParagraphFlowsOverPagesLineByLine) {
  QString text;
  for (int line = 0; line < 10000; ++line) text += QStringLiteral("line %1\n").arg(line);
  const Json layout = pdfLayoutOf(flowOf({PdfParagraph::of(text, courier())}));
  const std::vector<Json> pages = pagesOf(layout);
  // Cut to a whole number, since part of a line cannot stand at the foot of a page.
  const int linesPerPage = static_cast<int>(kContentHeight / pdfLineHeight(10));
  // Rounds up: with 60 lines a page, (10000 + 59) / 60 gives 167 pages, the last one partly
  // filled.
  ASSERT_EQ(static_cast<int>(pages.size()), (10000 + linesPerPage - 1) / linesPerPage);
  int lines = 0;
  for (size_t index = 0; index < pages.size(); ++index) {
    expectInsideContentArea(pages[index]);
    const std::vector<Json> texts = dumpedItems(pages[index], "text");
    // The footer is one more text on each page and no line of the paragraph.
    lines += static_cast<int>(texts.size()) - 1;
    EXPECT_EQ(texts.back()["text"],
              toUtf8(QStringLiteral("Page %1 of %2").arg(index + 1).arg(pages.size())));
  }
  EXPECT_EQ(lines, 10000);
  EXPECT_EQ(dumpedItems(pages[1], "text").front()["text"],
            toUtf8(QStringLiteral("line %1").arg(linesPerPage)));
}

TEST(PdfFlowLayout, APictureOrDrawingTallerThanAPageIsScaledToFit) {
  QImage image(10, 40, QImage::Format_RGB32);
  image.fill(Qt::red);
  // Each element fills the whole content height once scaled, so the drawing has to go to a second
  // page. It has no paint function; only its mark is read.
  const Json layout = pdfLayoutOf(flowOf(
      {PdfPicture{PdfImageData::fromImage(image), 300, 2000}, PdfDrawing{200, 1500, nullptr}}));
  const std::vector<Json> pages = pagesOf(layout);
  ASSERT_EQ(pages.size(), 2u);
  for (const Json& page : pages) expectInsideContentArea(page);
  const std::vector<Json> pictures = dumpedItems(pages[0], "mark");
  ASSERT_EQ(pictures.front()["tag"], "picture");
  EXPECT_NEAR(pictures.front()["height"].get<double>(), kContentHeight, 1e-3);
  // The width shrinks by the same factor as the height, kContentHeight / 2000. The proportions
  // kept are those of the requested 300 x 2000, not of the 10 x 40 pixels in the image.
  EXPECT_NEAR(pictures.front()["width"].get<double>(), 300 * kContentHeight / 2000, 1e-3);
  const Json drawing = dumpedItems(pages[1], "mark").front();
  ASSERT_EQ(drawing["tag"], "drawing");
  EXPECT_NEAR(drawing["height"].get<double>(), kContentHeight, 1e-3);
}

TEST(PdfFlowLayout, ATableBreaksBetweenRows) {
  PdfTable table;
  table.columns = {PdfExtent::fixed(100), PdfExtent::flex()};
  table.cellPadding = PdfInsets{0, 3, 0, 3};
  // Sixty rows of three lines, each with 6 of padding, are far taller than a page, so a break must
  // fall within the table.
  for (int row = 0; row < 60; ++row) {
    table.rows.push_back({{{PdfParagraph::of(QStringLiteral("row %1").arg(row), courier())},
                           {PdfParagraph::of(QStringLiteral("first\nsecond\nthird"), courier())}}});
  }
  const std::vector<Json> pages = pagesOf(pdfLayoutOf(flowOf({table})));
  ASSERT_GT(pages.size(), 1u);
  int rows = 0;
  for (const Json& page : pages) {
    expectInsideContentArea(page);
    for (const Json& cell : dumpedItems(page, "mark")) {
      if (cell["tag"] != "cell") continue;
      // A whole row on one page: no cell reaches past the content area.
      EXPECT_GE(cell["y"].get<double>(), kTop - 1e-6);
      EXPECT_LE(cell["y"].get<double>() + cell["height"].get<double>(), kContentBottom + 1e-6);
      // Only cells of the first column start at the left margin, so this counts rows and not
      // cells.
      if (cell["x"].get<double>() == kLeft) ++rows;
    }
  }
  EXPECT_EQ(rows, 60);
  const Json firstOnSecondPage = dumpedItems(pages[1], "text").front();
  // The row that opens the page keeps its top padding of 3 and has nothing else above it.
  EXPECT_NEAR(firstOnSecondPage["y"].get<double>(), kTop + 3, 1e-6);
}

TEST(PdfFlowLayout, ARowTallerThanAPageBreaksBetweenTheLinesOfItsCells) {
  QString longCell;
  for (int line = 0; line < 150; ++line) longCell += QStringLiteral("cell line %1\n").arg(line);
  PdfTable table;
  table.columns = {PdfExtent::flex(), PdfExtent::flex()};
  table.rows.push_back({{{PdfParagraph::of(longCell, courier())},
                         {PdfParagraph::of(QStringLiteral("short"), courier())}}});
  const std::vector<Json> pages = pagesOf(pdfLayoutOf(flowOf({table})));
  // The table's only row cannot fit even on an empty page, so here the row itself is split and
  // runs over three pages.
  ASSERT_EQ(pages.size(), 3u);
  int lines = 0;
  for (const Json& page : pages) {
    expectInsideContentArea(page);
    lines += static_cast<int>(dumpedItems(page, "text").size()) - 1;
  }
  // 150 lines of the long cell and one of the short cell. A line lost or repeated at a break, or
  // the short cell drawn again on a later page, would change the sum.
  EXPECT_EQ(lines, 151);
}

TEST(PdfFlowLayout, ABoxContinuesOnTheNextPage) {
  PdfBox box;
  box.fill = PdfRgb{245, 245, 245};
  box.padding = PdfInsets::all(9);
  QString text;
  for (int line = 0; line < 80; ++line) text += QStringLiteral("boxed %1\n").arg(line);
  box.children = {PdfParagraph::of(text, courier())};
  const std::vector<Json> pages = pagesOf(pdfLayoutOf(flowOf({box})));
  ASSERT_EQ(pages.size(), 2u);
  for (const Json& page : pages) {
    expectInsideContentArea(page);
    // The fill shows on both pages, cut at the content area.
    ASSERT_EQ(dumpedItems(page, "clip").size(), 1u);
    const Json clip = dumpedItems(page, "clip").front();
    // What is drawn under a clip is nested in its own items, so the fill is looked up there and
    // not among the items of the page.
    EXPECT_EQ(clip["items"][0]["tag"], "fill");
    EXPECT_GE(clip["y"].get<double>(), kTop - 1e-6);
    EXPECT_LE(clip["y"].get<double>() + clip["height"].get<double>(), kContentBottom + 1e-6);
  }
  // The padding moves the text in from the margin: 40 + 9 = 49.
  EXPECT_NEAR(dumpedItems(pages[0], "text").front()["x"].get<double>(), kLeft + 9, 1e-6);
}

TEST(PdfFlowLayout, AHeadingStaysWithTheStartOfWhatFollows) {
  const double lineHeight = pdfLineHeight(10);
  PdfHeading heading{PdfParagraph::of(QStringLiteral("Heading"), courier(12)),
                     QStringLiteral("Heading"), 0, PdfStroke{0.2}};
  // Room for the heading but not for the first line after it.
  const double filler = kContentHeight - pdfLineHeight(12) - 0.2 - lineHeight / 2;
  const std::vector<Json> pages = pagesOf(
      pdfLayoutOf(flowOf({PdfParagraph::of("before", courier()), PdfSpace{filler - lineHeight},
                          heading, PdfSpace{5}, PdfParagraph::of("after\nmore", courier())})));
  ASSERT_EQ(pages.size(), 2u);
  // The heading's stroke would show up as a shape here if the heading had stayed on the first
  // page.
  EXPECT_TRUE(dumpedItems(pages[0], "shape").empty());
  // The space of 5 between the heading and the text does not part them. Only the start of the
  // page's text is compared, because the footer follows in the same string.
  EXPECT_EQ(dumpedText(pages[1]).rfind("Heading after more", 0), 0u) << dumpedText(pages[1]);
  ASSERT_EQ(pages[1]["outline"].size(), 1u);
  // The outline entry has to point to where the heading ended up, the top of the second page.
  EXPECT_NEAR(pages[1]["outline"][0]["y"].get<double>(), kTop, 1e-6);
}

TEST(PdfFlowLayout, SpaceWherePagesBreakIsDroppedAndBreaksCanBeForced) {
  const double lineHeight = pdfLineHeight(10);
  // The first space keeps its height although it opens the page, and "last" then fills the page
  // exactly. Were that space dropped, "last" and "next page" would share a page. The space of 50
  // falls on the break and vanishes, so "next page" starts right at the top margin.
  const std::vector<Json> pages = pagesOf(pdfLayoutOf(flowOf(
      {PdfPageBreak{}, PdfSpace{kContentHeight - lineHeight}, PdfParagraph::of("last", courier()),
       PdfSpace{50}, PdfParagraph::of("next page", courier()), PdfPageBreak{},
       PdfParagraph::of("forced", courier()), PdfPageBreak{}, PdfSpace{20}})));
  // A break at the very start or end makes no empty page.
  ASSERT_EQ(pages.size(), 3u);
  EXPECT_EQ(dumpedItems(pages[1], "text").front()["text"], "next page");
  EXPECT_NEAR(dumpedItems(pages[1], "text").front()["y"].get<double>(), kTop, 1e-6);
  EXPECT_EQ(dumpedItems(pages[2], "text").front()["text"], "forced");
}

TEST(PdfFlowLayout, FootersCountEveryPageOfTheFileAndFixedPagesHaveNone) {
  PdfContent content = flowOf({PdfParagraph::of("flowing", courier())});
  PdfFixedPage fixed;
  // Width and height are swapped, which makes a landscape page of 841.89 x 595.28.
  fixed.width = kPdfA4Height;
  fixed.height = kPdfA4Width;
  // Placed by its own x and y from the corner of the page; the margins of the flows around it do
  // not apply.
  fixed.children.push_back({18, 20, std::nullopt, PdfParagraph::of("placed", courier())});
  content.parts.push_back(fixed);
  content.parts.push_back(flowOf({PdfParagraph::of("again", courier())}).parts.front());
  const std::vector<Json> pages = pagesOf(pdfLayoutOf(content));
  ASSERT_EQ(pages.size(), 3u);
  EXPECT_EQ(dumpedText(pages[0]), "flowing Page 1 of 3");
  EXPECT_EQ(dumpedText(pages[1]), "placed");
  // The fixed page prints no number but is counted, so this is page 3 of 3 and not 2 of 2.
  EXPECT_EQ(dumpedText(pages[2]), "again Page 3 of 3");
  EXPECT_DOUBLE_EQ(pages[1]["width"].get<double>(), 841.89);
  EXPECT_DOUBLE_EQ(pages[1]["height"].get<double>(), 595.28);
  const Json placed = dumpedItems(pages[1], "text").front();
  EXPECT_DOUBLE_EQ(placed["x"].get<double>(), 18);
  EXPECT_DOUBLE_EQ(placed["y"].get<double>(), 20);
  // The footer is right-aligned at the bottom of the area inside the margins.
  const Json footer = dumpedItems(pages[0], "text").back();
  EXPECT_NEAR(footer["x"].get<double>() + footer["width"].get<double>(), kPdfA4Width - kLeft, 1e-6);
  EXPECT_NEAR(footer["y"].get<double>() + footer["height"].get<double>(), kPdfA4Height - 44, 1e-6);
}

TEST(PdfFlowLayout, AnEmptyDocumentIsOneEmptyPage) {
  // Content without parts and a flow without elements are separate cases. Both give one page, and
  // the flow still prints its footer.
  EXPECT_EQ(pagesOf(pdfLayoutOf(PdfContent{})).size(), 1u);
  const std::vector<Json> pages = pagesOf(pdfLayoutOf(flowOf({})));
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_EQ(dumpedText(pages[0]), "Page 1 of 1");
}

TEST(PdfFlowLayout, RowsAndWrapsPlaceTheirChildrenSideBySide) {
  // Of the 515.28 across, the fixed and natural children take 90 + 12 + 60 and the three gaps 30,
  // so the flexible space gets 323.28 and pushes the last two children to the right end.
  PdfRow row{{{PdfParagraph::of("label", courier()), PdfExtent::fixed(90)},
              {PdfSpace{0, 0}, PdfExtent::flex()},
              {PdfParagraph::of("42", courier()), PdfExtent::natural()},
              {PdfBox{{PdfParagraph::of("tall\nbox", courier())}}, PdfExtent::fixed(60)}},
             10,
             PdfAlign::center};
  PdfWrap wrap;
  wrap.spacing = 8;
  wrap.runSpacing = 6;
  for (int tile = 0; tile < 5; ++tile) wrap.tiles.push_back(PdfDrawing{150, 20, nullptr});
  const Json page = pagesOf(pdfLayoutOf(flowOf({row, wrap})))[0];
  const std::vector<Json> texts = dumpedItems(page, "text");
  const double width = kPdfA4Width - 2 * kLeft;
  EXPECT_DOUBLE_EQ(texts[0]["x"].get<double>(), kLeft);
  // 42 is natural (12 wide) and stands 10 before the 60-wide box at the right end.
  EXPECT_NEAR(texts[1]["x"].get<double>(), kLeft + width - 60 - 10 - 12, 1e-6);
  EXPECT_NEAR(texts[2]["x"].get<double>(), kLeft + width - 60, 1e-6);
  // Centred across the row: the one-line texts sit half a line below the two-line box's top.
  EXPECT_NEAR(texts[0]["y"].get<double>() - texts[2]["y"].get<double>(), pdfLineHeight(10) / 2,
              1e-6);
  std::vector<Json> tiles;
  for (const Json& mark : dumpedItems(page, "mark")) {
    // The page may hold marks of other elements too, so the tiles are picked by tag.
    if (mark["tag"] == "drawing") tiles.push_back(mark);
  }
  ASSERT_EQ(tiles.size(), 5u);
  // 150 + 8 + 150 + 8 + 150 fits in 515.28: three tiles a line.
  EXPECT_DOUBLE_EQ(tiles[1]["x"].get<double>(), kLeft + 158);
  EXPECT_DOUBLE_EQ(tiles[3]["x"].get<double>(), kLeft);
  // The second line of tiles starts 20 + 6 = 26 lower: the height of a tile plus runSpacing.
  EXPECT_DOUBLE_EQ(tiles[3]["y"].get<double>(), tiles[0]["y"].get<double>() + 26);
}

TEST(PdfFlowLayout, TableColumnsAreFixedFlexOrShareByNaturalWidth) {
  const auto cellWidths = [](const PdfTable& table) {
    std::vector<double> widths;
    const Json page = pagesOf(pdfLayoutOf(flowOf({table})))[0];
    // Takes every mark on the first page, so it suits only content whose marks are all cells of
    // the one table.
    for (const Json& mark : dumpedItems(page, "mark")) widths.push_back(mark["width"]);
    return widths;
  };
  PdfTable fixedFlex;
  fixedFlex.columns = {PdfExtent::fixed(78), PdfExtent::flex(), PdfExtent::fixed(72)};
  fixedFlex.rows.push_back({{{}, {}, {}}});
  // The flexible column gets what the fixed ones leave: 515.28 - 78 - 72 = 365.28. The cells are
  // empty, yet each must still leave a mark.
  EXPECT_EQ(cellWidths(fixedFlex), (std::vector<double>{78, 365.28, 72}));

  PdfTable natural;
  natural.columns = {PdfExtent::natural(), PdfExtent::natural()};
  natural.cellPadding = PdfInsets{5, 4, 5, 4};
  // Natural widths 10 + 6 x 6 and 10 + 6 x 18 (with padding): shares of 46 and 118.
  natural.rows.push_back(
      {{{PdfParagraph::of("abcdef", courier())}, {PdfParagraph::of("ab", courier())}}});
  natural.rows.push_back(
      {{{PdfParagraph::of("a", courier())}, {PdfParagraph::of("abcdefghijklmnopqr", courier())}}});
  const std::vector<double> widths = cellWidths(natural);
  ASSERT_EQ(widths.size(), 4u);
  // The widest cell sets a column's natural width, here one from each row. Together they need only
  // 164, so both are stretched in proportion to fill the line, to about 144.53 and 370.75.
  EXPECT_NEAR(widths[0], 515.28 * 46 / 164, 1e-3);
  EXPECT_NEAR(widths[1], 515.28 * 118 / 164, 1e-3);
}

TEST(PdfFlowLayout, ABulletHasItsDotBesideTheFirstLine) {
  const Json page = pagesOf(pdfLayoutOf(flowOf(
      {PdfBullet{{PdfParagraph::of("item", courier())}}, PdfParagraph::of("next", courier())})))[0];
  const Json dot = dumpedItems(page, "shape").front();
  EXPECT_EQ(dot["tag"], "dot");
  // Across the line come an indent of 14.17, the dot 5.67 wide and a gap of 5.67, so the text
  // starts at 40 + 25.51 = 65.51.
  EXPECT_NEAR(dot["x"].get<double>(), kLeft + 14.17, 1e-3);
  EXPECT_NEAR(dot["y"].get<double>(), kTop + 4.25, 1e-3);
  EXPECT_NEAR(dot["width"].get<double>(), 5.67, 1e-3);
  const std::vector<Json> texts = dumpedItems(page, "text");
  EXPECT_NEAR(texts[0]["x"].get<double>(), kLeft + 14.17 + 5.67 + 5.67, 1e-3);
  // The paragraph after the bullet starts one line and a gap of 5.67 lower.
  EXPECT_NEAR(texts[1]["y"].get<double>(), kTop + pdfLineHeight(10) + 5.67, 1e-3);
}

TEST(PdfFlowLayout, ADrawingPaintsFromItsBottomLeftCorner) {
  // The painter's y grows upwards from the bottom edge, while y in the layout grows downwards. A
  // rectangle from 0 to 20 in a drawing 50 high therefore has its top 50 - 20 = 30 below the
  // drawing's top.
  PdfDrawing drawing{100, 50, [](PdfVectorPainter& painter, double width, double height) {
                       EXPECT_EQ(width, 100);
                       EXPECT_EQ(height, 50);
                       painter.addRect(0, 0, 10, 20);
                       painter.fill();
                     }};
  const Json page = pagesOf(pdfLayoutOf(flowOf({drawing})))[0];
  const Json shape = dumpedItems(page, "shape").front();
  EXPECT_DOUBLE_EQ(shape["x"].get<double>(), kLeft);
  EXPECT_DOUBLE_EQ(shape["y"].get<double>(), kTop + 30);
  EXPECT_DOUBLE_EQ(shape["height"].get<double>(), 20);
}

}  // namespace
}  // namespace nolvex
