/*
 * Checks the geometry and texts of the chart blocks: bars, lines, pies, progress and stats. Each
 * test lays a chart out on a page and picks its parts from the JSON dump mostly by colour, since
 * bars, tracks and dots are all plain shapes. Values that can't be drawn, such as zero, negative
 * or missing ones, are tried beside ordinary ones, because a chart may then still owe its caption,
 * its printed values or its empty tracks.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "PdfTestSupport.h"
#include "TaskPdfTestSupport.h"
#include "state/export/taskpdf/TaskPdfLook.h"

namespace nolvex {
namespace {

using testing::blockPage;
using testing::dumpedItems;
using testing::hasText;
using testing::pageBlock;
using testing::taggedItems;

PageBlock chartBlock(PageBlockKind kind, const QList<PageBlockBar>& bars,
                     const QString& title = QStringLiteral("Chart")) {
  PageBlock block = pageBlock(kind);
  block.title = title;
  block.bars = bars;
  return block;
}

// Shapes that are only stroked have no fill to compare, so that is asked first. The result keeps
// the order in which the shapes were drawn, and callers index into it.
std::vector<Json> filledWith(const Json& page, const Json& color) {
  std::vector<Json> found;
  for (const Json& shape : dumpedItems(page, "shape")) {
    if (shape.contains("fill") && shape["fill"] == color) found.push_back(shape);
  }
  return found;
}

// These must equal the colours the charts draw with; if either drifts, filledWith finds nothing
// and the counts below fail.
const Json kSeries = Json::array({139, 92, 246});
const Json kTrack = Json::array({238, 238, 238});

TEST(TaskPdfCharts, BarsAreTheirShareOfTheLargestValueOnTracksAndPrintTheirValues) {
  struct Case {
    QList<PageBlockBar> bars;
    std::vector<std::string> values;
    std::vector<double> barWidths;
  };
  // The longest bar is 330 wide and the others scale to it: 2.5 of 3 gives 275. Zero and negative
  // values get no bar, yet their numbers still print and each keeps its track.
  const std::vector<Case> cases{
      {{{"a", 2.5}, {"b", 3}}, {"2.5", "3"}, {2.5 / 3 * 330, 330}},
      {{{"a", 0}, {"b", -2}}, {"0", "-2"}, {}},
      {{{"a", -1}, {"b", 4}}, {"-1", "4"}, {330}},
  };
  for (const Case& c : cases) {
    const Json page = blockPage(chartBlock(PageBlockKind::chart, c.bars));
    for (const std::string& value : c.values) EXPECT_TRUE(hasText(page, value)) << value;
    const std::vector<Json> tracks = filledWith(page, kTrack);
    ASSERT_EQ(tracks.size(), c.bars.size());
    for (const Json& track : tracks) {
      EXPECT_DOUBLE_EQ(track["width"].get<double>(), 330);
      EXPECT_DOUBLE_EQ(track["height"].get<double>(), 9);
    }
    const std::vector<Json> bars = filledWith(page, kSeries);
    // Checked before the loop, as there may be fewer bars than values: -1 and 4 give one bar, and
    // it belongs to the 4.
    ASSERT_EQ(bars.size(), c.barWidths.size());
    for (size_t index = 0; index < bars.size(); ++index) {
      EXPECT_NEAR(bars[index]["width"].get<double>(), c.barWidths[index], 0.001);
      EXPECT_DOUBLE_EQ(bars[index]["x"].get<double>(), 44 + 90);
    }
  }
}

// The filled dots of a line chart, left to right.
std::vector<Json> linePoints(const Json& page) {
  // The line joining the dots must not be filled in this colour, or the point counts below would
  // be off.
  return filledWith(page, kSeries);
}

TEST(TaskPdfCharts, TheLineChartPlacesItsPointsAgainstZeroAndSpellsItsLegend) {
  const double inner = TaskPdfLook::kContentWidth - 16;
  const Json single = blockPage(chartBlock(PageBlockKind::chartLine, {{"only", 4}}));
  const std::vector<Json> one = linePoints(single);
  ASSERT_EQ(one.size(), 1U);
  // A single value has no neighbour to spread towards, so it sits halfway across the inner width,
  // which starts 8 inside the left margin. The 2 moves from the dot's left edge to its middle.
  EXPECT_NEAR(one[0]["x"].get<double>() + 2, 44 + 8 + inner / 2, 0.01);

  const Json page = blockPage(chartBlock(PageBlockKind::chartLine, {{"a", 5}, {"b", 10}}));
  EXPECT_TRUE(hasText(page, "a: 5   -   b: 10"));
  const std::vector<Json> grid = [&] {
    std::vector<Json> lines;
    for (const Json& shape : dumpedItems(page, "shape")) {
      if (shape.contains("stroke") && shape["stroke"]["color"] == Json::array({224, 224, 224})) {
        lines.push_back(shape);
      }
    }
    return lines;
  }();
  // Drawn from the bottom up, so grid[0] is zero and grid[2] the largest value. On a scale
  // starting at the smallest value, 5 would lie on grid[0] and not on the middle line.
  ASSERT_EQ(grid.size(), 3U);
  const std::vector<Json> points = linePoints(page);
  ASSERT_EQ(points.size(), 2U);
  // 5 of 0 … 10 sits on the middle grid line; 10 on the top one.
  const auto middleOf = [](const Json& item) {
    return item["y"].get<double>() + item["height"].get<double>() / 2;
  };
  EXPECT_NEAR(middleOf(points[0]), middleOf(grid[1]), 0.01);
  EXPECT_NEAR(middleOf(points[1]), middleOf(grid[2]), 0.01);
  // Without any values the caption goes too, so the page stays empty.
  EXPECT_TRUE(blockPage(chartBlock(PageBlockKind::chartLine, {}))["items"].empty());
}

TEST(TaskPdfCharts, APieFoldsIntoEightSlicesWhoseLegendSquaresShareTheirColours) {
  QList<PageBlockBar> bars;
  for (int index = 0; index < 10; ++index)
    bars.append({QStringLiteral("s%1").arg(index), 10.0 + index});
  const Json page = blockPage(chartBlock(PageBlockKind::chartPie, bars));
  EXPECT_TRUE(hasText(page, "Other"));
  std::vector<Json> slices;
  std::vector<Json> squares;
  for (const Json& shape : dumpedItems(page, "shape")) {
    // Slices and legend squares are both filled shapes and differ by tag. Comparing the two lists
    // also compares their order, so the legend has to name the slices in the order they are drawn.
    if (shape["tag"] == "drawing" && shape.contains("fill")) slices.push_back(shape["fill"]);
    if (shape["tag"] == "fill") squares.push_back(shape["fill"]);
  }
  // Of ten values seven keep a slice of their own, and the remaining three share the eighth,
  // Other.
  ASSERT_EQ(slices.size(), 8U);
  EXPECT_EQ(slices, squares);
  EXPECT_EQ(slices[0], Json::array({0x2A, 0x78, 0xD6}));

  // The values add up to zero, so there is no whole to divide: the caption stays, but neither
  // slices nor legend squares are drawn.
  const Json empty = blockPage(chartBlock(PageBlockKind::chartPie, {{"a", 0}, {"b", 0}}));
  EXPECT_EQ(testing::dumpedTexts(empty), std::vector<std::string>{"Chart"});
  EXPECT_TRUE(dumpedItems(empty, "shape").empty());
}

TEST(TaskPdfCharts, ProgressIsHeldBetweenNoneAndAll) {
  // 140 is cut to 100, which fills the whole 460, and -5 is raised to 0, which draws no filled
  // part at all.
  const Json full = blockPage(chartBlock(PageBlockKind::progress, {{"over", 140}}));
  EXPECT_TRUE(hasText(full, "100%"));
  const std::vector<Json> bar = filledWith(full, kSeries);
  ASSERT_EQ(bar.size(), 1U);
  EXPECT_DOUBLE_EQ(bar[0]["width"].get<double>(), 460);
  const Json none = blockPage(chartBlock(PageBlockKind::progress, {{"under", -5}}));
  EXPECT_TRUE(hasText(none, "0%"));
  EXPECT_TRUE(filledWith(none, kSeries).empty());
}

TEST(TaskPdfCharts, ACaptionStaysOnThePageOfItsChart) {
  // An invisible filler that leaves just 20 at the foot of the first sheet, too little for the
  // chart. A caption free to part from its chart could stay behind there; instead both must move
  // on.
  PdfElements elements{PdfDrawing{std::nullopt, 743.89 - 20, nullptr}};
  const PdfElements pie = testing::blockElements(chartBlock(PageBlockKind::chartPie, {{"a", 1}}));
  elements.insert(elements.end(), pie.begin(), pie.end());
  const Json pages = testing::taskFlowLayout(elements)["pages"];
  ASSERT_EQ(pages.size(), 2U);
  EXPECT_TRUE(testing::dumpedTexts(pages[0]).empty());
  EXPECT_TRUE(hasText(pages[1], "Chart"));
}

TEST(TaskPdfCharts, StatsPrintEachValueOverItsLabel) {
  const Json page = blockPage(chartBlock(PageBlockKind::stats, {{"Runs", 12}, {"Pace", 4.25}}));
  // Each value comes before its label. Whole numbers print without decimals, and 4.25 keeps both
  // of its own.
  EXPECT_EQ(testing::dumpedTexts(page),
            (std::vector<std::string>{"Chart", "12", "Runs", "4.25", "Pace"}));
  EXPECT_TRUE(blockPage(chartBlock(PageBlockKind::stats, {}))["items"].empty());
}

}  // namespace
}  // namespace nolvex
