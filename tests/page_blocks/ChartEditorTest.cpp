/*
 * Tests charts on three levels. The first group calls the scaling and geometry functions and lets
 * the painters draw on transparent images, whose pixels are then probed. The second group puts a
 * ChartEditor on a block, edits its fields and reads the blocks it reports. The last ones run a
 * whole PageBlocksSection, where a chart linked to a table shows the table's numbers while the
 * stored block must keep its own bars. Widget tests process events before they measure, since
 * sizes depend on the layout.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <cmath>

#include "core/cells/Container.h"
#include "models/page/PageCharts.h"
#include "page_blocks/BlockTreeFixture.h"
#include "support/AppFixture.h"
#include "widgets/inspector/DescriptionField.h"
#include "widgets/inspector/pageblocks/BlockCard.h"
#include "widgets/inspector/pageblocks/BlockField.h"
#include "widgets/inspector/pageblocks/BlockListParts.h"
#include "widgets/inspector/pageblocks/ChartEditor.h"
#include "widgets/inspector/pageblocks/ChartPainters.h"
#include "widgets/inspector/pageblocks/EditorForBlock.h"
#include "widgets/inspector/pageblocks/GhostButton.h"
#include "widgets/inspector/pageblocks/PageBlocksSection.h"
#include "state/toolbar/PageBlockToolbarController.h"
#include "state/toolbar/ToolbarHandleCells.h"

namespace nolvex {
namespace {

// The default id matters to callers: it prefixes object names such as "ch-bar-label-0" and is the
// id selected in the section's tree.
PageBlock chartOf(PageBlockKind kind, QList<PageBlockBar> bars, const QString& id = "ch") {
  PageBlock block = testing::blockOf(id, kind);
  block.bars = std::move(bars);
  return block;
}

// The labels stay null, as these bars serve tests in which only the values count.
QList<PageBlockBar> barsOf(std::initializer_list<double> values) {
  QList<PageBlockBar> bars;
  for (double value : values) bars.append({QString(), value});
  return bars;
}

// All three are fully opaque, so they come back unchanged from the premultiplied image and can be
// compared exactly. They also differ from one another, which tells line, grid and ring apart.
constexpr QRgb kChartTestLine = 0xFFCC2200;
constexpr QRgb kChartTestGrid = 0xFF00AA00;
constexpr QRgb kChartTestRing = 0xFF808080;

QImage chartCanvas(int width, int height) {
  QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
  // Starting transparent lets a test recognise an untouched pixel by its alpha of 0.
  image.fill(Qt::transparent);
  return image;
}

// The pixel on the pie's middle line at that many degrees clockwise from twelve o'clock.
QRgb pieRingPixel(const QImage& image, double degrees) {
  // Must agree with the radius the pie painter uses. For a 118 pixel image it is 59 - 3 - 9 = 47,
  // so 90 degrees reads the pixel at (106, 59).
  const double middle = std::min(image.width(), image.height()) / 2.0 - 3 - 9;
  const double radians = degrees * M_PI / 180;
  const int x = int(std::lround(image.width() / 2.0 + middle * std::sin(radians)));
  // Image rows grow downwards, hence the minus: 0 degrees gives y = 59 - 47 = 12, near the top.
  const int y = int(std::lround(image.height() / 2.0 - middle * std::cos(radians)));
  return image.pixel(x, y);
}

// A plain chart is scaled by its largest value, but never below 0: {5, -3} gives 5 and {-2, -8}
// gives 0. Progress always measures against 100. Fills are held between 0 and 1, so 150 of 100 is
// 1 and -3 of 5 is 0.
TEST(ChartPaintersTest, BarFillsFollowTheScaleOfTheKind) {
  const QList<PageBlockBar> mixed = barsOf({5, -3});
  const double scale = chartBarScale(PageBlockKind::chart, mixed);
  EXPECT_EQ(scale, 5);
  EXPECT_EQ(chartBarFill(5, scale), 1);
  EXPECT_EQ(chartBarFill(-3, scale), 0);
  const double zero = chartBarScale(PageBlockKind::chart, barsOf({0, 0}));
  // A scale of 0 must give an empty bar; a plain 0 / 0 would give NaN.
  EXPECT_EQ(chartBarFill(0, zero), 0);
  const double progress = chartBarScale(PageBlockKind::progress, barsOf({150, 40}));
  EXPECT_EQ(progress, 100);
  EXPECT_EQ(chartBarFill(150, progress), 1);
  EXPECT_DOUBLE_EQ(chartBarFill(40, progress), 0.4);
  EXPECT_EQ(chartBarScale(PageBlockKind::chart, barsOf({-2, -8})), 0);
}

// The text uses as few digits as still identify the double, so 0.1 stays "0.1" while a third needs
// sixteen decimals. Thousands get no separator.
TEST(ChartPaintersTest, NumbersAreWholeWithoutAPointAndOtherwiseShortest) {
  const std::vector<std::pair<double, QString>> table{
      {3, "3"}, {2.5, "2.5"}, {0, "0"}, {-4, "-4"}, {0.1, "0.1"}, {1200, "1200"},
      {1.0 / 3, "0.3333333333333333"}};
  for (const auto& [value, text] : table) EXPECT_EQ(chartNumberText(value), text) << value;
}

// Points keep 8 pixels from every edge. At width 216 that leaves 200, so three points stand 100
// apart at 8, 108 and 208; a single point goes to the middle. The value range takes in 0, which is
// why a flat line of twos lies at the top and not at the bottom.
TEST(ChartPaintersTest, ALineChartPlacesItsPointsInTheInsetRange) {
  EXPECT_TRUE(lineChartPoints({}, QSizeF(200, 110)).isEmpty());
  EXPECT_TRUE(lineChartPoints(barsOf({1}), QSizeF(0, 110)).isEmpty());
  EXPECT_EQ(lineChartPoints(barsOf({4}), QSizeF(200, 110)), QList<QPointF>{QPointF(100, 8)});
  EXPECT_EQ(lineChartPoints(barsOf({2, 2, 2}), QSizeF(216, 110)),
            (QList<QPointF>{QPointF(8, 8), QPointF(108, 8), QPointF(208, 8)}));
  // From -2 to 2: 0 sits in the middle; a flat line of zeros keeps the range 1.
  EXPECT_EQ(lineChartPoints(barsOf({-2, 2}), QSizeF(216, 116)),
            (QList<QPointF>{QPointF(8, 108), QPointF(208, 8)}));
  // Without that range of 1 the height would be divided by zero. The zeros land on the bottom
  // line, 116 - 8 = 108.
  EXPECT_EQ(lineChartPoints(barsOf({0, 0}), QSizeF(216, 116)).at(0), QPointF(8, 108));
}

TEST(ChartPaintersTest, TheLinePainterDrawsGridDotsAndNothingWithoutBars) {
  QImage one = chartCanvas(200, 110);
  {
    // The inner block destroys the painter, which ends the painting before the image is read.
    QPainter painter(&one);
    LineChartPainter(barsOf({4}), kChartTestLine, kChartTestGrid).paint(painter, one.size());
  }
  EXPECT_EQ(one.pixel(100, 8), kChartTestLine);
  // The probes follow the same inset of 8 at height 110: one grid line at the middle, 55, and one
  // at the bottom, 110 - 8 = 102. A column of 3 lies left of the inset and stays empty.
  EXPECT_EQ(one.pixel(20, 55), kChartTestGrid);
  EXPECT_EQ(one.pixel(20, 102), kChartTestGrid);
  EXPECT_EQ(qAlpha(one.pixel(20, 30)), 0);
  EXPECT_EQ(qAlpha(one.pixel(3, 55)), 0);

  QImage none = chartCanvas(200, 110);
  {
    QPainter painter(&none);
    LineChartPainter({}, kChartTestLine, kChartTestGrid).paint(painter, none.size());
  }
  EXPECT_EQ(qAlpha(none.pixel(20, 55)), 0);
}

// The values 3, 0 and 1 add up to 4, so the first arc sweeps 3/4 of 360 = 270 degrees and the last
// one 90. The zero gets no arc but still uses up its position, so the last arc has position 2 and
// the third colour.
TEST(ChartPaintersTest, APieGivesEachPositiveBarItsShareInItsPositionsColour) {
  const QList<PageBlockBar> bars = barsOf({3, 0, 1});
  const double total = pieTotal(bars);
  EXPECT_EQ(total, 4);
  const QList<PieArc> arcs = pieArcs(bars, total);
  ASSERT_EQ(arcs.size(), 2);
  EXPECT_EQ(arcs[0].start, 0);
  EXPECT_EQ(arcs[0].sweep, 270);
  EXPECT_EQ(arcs[0].position, 0);
  EXPECT_EQ(arcs[1].start, 270);
  EXPECT_EQ(arcs[1].sweep, 90);
  EXPECT_EQ(arcs[1].position, 2);
  EXPECT_TRUE(pieArcs(barsOf({0, -1}), 0).isEmpty());

  const std::vector<std::tuple<bool, QRgb, QRgb>> palettes{
      {false, 0xFF2A78D6, 0xFF1BAF7A}, {true, 0xFF3987E5, 0xFF199E70}};
  for (const auto& [dark, first, third] : palettes) {
    QImage image = chartCanvas(118, 118);
    {
      QPainter painter(&image);
      PieChartPainter(bars, total, dark, kChartTestRing).paint(painter, image.size());
    }
    // 45 and 200 degrees both lie in the first arc, which ends at 270, and 315 lies in the second.
    // The centre stays transparent because the pie is a ring.
    EXPECT_EQ(pieRingPixel(image, 45), first) << dark;
    EXPECT_EQ(pieRingPixel(image, 200), first) << dark;
    EXPECT_EQ(pieRingPixel(image, 315), third) << dark;
    EXPECT_EQ(qAlpha(image.pixel(59, 59)), 0);
  }
  // The ninth bar and later share the eighth colour.
  EXPECT_EQ(chartSlotColor(8, false), chartSlotColor(7, false));
  EXPECT_EQ(chartSlotColor(-1, false), chartSlotColor(0, false));
}

TEST(ChartPaintersTest, APieWithoutAPositiveValueDrawsThePlainRing) {
  QImage image = chartCanvas(118, 118);
  {
    QPainter painter(&image);
    PieChartPainter(barsOf({0, -2}), 0, false, kChartTestRing).paint(painter, image.size());
  }
  // One probe in each direction shows that the ring is closed although there are no arcs to draw.
  for (double degrees : {0.0, 90.0, 180.0, 270.0}) {
    EXPECT_EQ(pieRingPixel(image, degrees), kChartTestRing) << degrees;
  }
  // Half of 6 is 3, which leaves no room for a ring: the helper's formula would give 3 - 3 - 9 =
  // -9. The painter has to draw nothing then, even with a positive bar.
  QImage tiny = chartCanvas(6, 6);
  {
    QPainter painter(&tiny);
    PieChartPainter(barsOf({1}), 1, false, kChartTestRing).paint(painter, tiny.size());
  }
  EXPECT_EQ(qAlpha(tiny.pixel(3, 3)), 0);
}

class ChartEditorTest : public testing::AppFixture {
 protected:
  BlockEditorInput inputFor(const PageBlock& block) {
    BlockEditorInput input;
    input.block = block;
    input.onChanged = [this](const PageBlock& changed) { reported.push_back(changed); };
    input.taskId = "task";
    return input;
  }
  // The editor has no parent, so the caller owns it. It is shown and the events are processed so
  // that the widths and heights checked later come from a finished layout.
  std::unique_ptr<ChartEditor> editorFor(const PageBlock& block) {
    auto made = std::make_unique<ChartEditor>(container(), inputFor(block));
    made->resize(420, 400);
    made->show();
    QApplication::processEvents();
    return made;
  }

  std::vector<PageBlock> reported;
};

TEST_F(ChartEditorTest, BarRowsHoldTheLabelTrackValueAndRemoveOfEachBar) {
  auto editor = editorFor(chartOf(PageBlockKind::chart, {{"Apples", 5}, {"Pears", -3},
                                                         {"Plums", 0}}));
  EXPECT_EQ(editor->titleField()->input().hint, "What this measures");
  EXPECT_EQ(editor->titleField()->input().style.weight, QFont::DemiBold);
  EXPECT_FALSE(editor->titleField()->input().multiline);
  EXPECT_FALSE(editor->lineChart());
  EXPECT_FALSE(editor->pieChart());
  const auto& rows = editor->rows();
  ASSERT_EQ(rows.size(), 3);
  EXPECT_EQ(rows[0].label->objectName(), "ch-bar-label-0");
  EXPECT_EQ(rows[1].value->objectName(), "ch-bar-value-1");
  EXPECT_EQ(rows[0].label->width(), 78);
  EXPECT_EQ(rows[0].value->width(), 46);
  EXPECT_EQ(rows[0].label->input().hint, "label");
  EXPECT_EQ(rows[0].value->input().hint, "0");
  EXPECT_EQ(rows[0].value->text(), "5");
  // A stored zero appears as an empty field, which lets the hint "0" show through.
  EXPECT_EQ(rows[2].value->text(), "");
  // The largest value is 5, so that bar is full, and the negative one is empty.
  EXPECT_EQ(rows[0].track->fill(), 1);
  EXPECT_EQ(rows[1].track->fill(), 0);
  EXPECT_EQ(rows[0].track->height(), 16);
  EXPECT_EQ(rows[0].remove->toolTip(), "Remove this bar");
  ASSERT_TRUE(editor->addButton());
  EXPECT_EQ(editor->addButton()->text(), "Add bar");
  EXPECT_FALSE(editor->linkedLine());

  rows[1].remove->click();
  ASSERT_EQ(reported.size(), 1u);
  EXPECT_EQ(reported.back().bars.size(), 2);
  EXPECT_EQ(reported.back().bars[1].label, "Plums");
  editor->addButton()->click();
  // The removal was not fed back through setInput, yet adding gives 2 + 1 = 3 bars, so the editor
  // goes on from its own changed block.
  ASSERT_EQ(reported.back().bars.size(), 3);
  EXPECT_EQ(reported.back().bars[2].label, "");
  EXPECT_EQ(reported.back().bars[2].value, 0);
}

TEST_F(ChartEditorTest, AValueThatDoesNotReadStoresZeroAndTheFillsFollowTheSavedValues) {
  auto editor = editorFor(chartOf(PageBlockKind::progress, {{"Done", 40}, {"Left", 10}}));
  EXPECT_DOUBLE_EQ(editor->rows()[0].track->fill(), 0.4);
  // This pointer is used again after the first report, so an edited value has to update its row in
  // place and not replace the field.
  BlockField* value = editor->rows()[0].value;
  value->editor()->setPlainText("150");
  value->flushPending();
  EXPECT_EQ(reported.back().bars[0].value, 150);
  EXPECT_EQ(editor->rows()[0].track->fill(), 1);
  // Text that is no number is stored as 0 instead of keeping the former 150; the other bar is left
  // alone.
  value->editor()->setPlainText("lots");
  value->flushPending();
  EXPECT_EQ(reported.back().bars[0].value, 0);
  EXPECT_EQ(reported.back().bars[1].value, 10);
  BlockField* label = editor->rows()[1].label;
  label->editor()->setPlainText("Still to do");
  label->flushPending();
  EXPECT_EQ(reported.back().bars[1].label, "Still to do");
  EXPECT_EQ(reported.back().bars[1].value, 10);
}

TEST_F(ChartEditorTest, StatsShowCardsAndAddFigureWithoutTracks) {
  auto editor = editorFor(chartOf(PageBlockKind::stats, {{"Runs", 3}, {"", 2.5}, {"Zero", 0}}));
  const QList<StatCard*> cards = editor->statCards();
  ASSERT_EQ(cards.size(), 3);
  EXPECT_EQ(cards[0]->valueText(), "3");
  EXPECT_EQ(cards[1]->valueText(), "2.5");
  // A figure without a label shows a dash. Its card also writes a zero as "0", unlike the value
  // field of a bar row, which stays empty.
  EXPECT_EQ(cards[1]->labelText(), "\u2014");
  EXPECT_EQ(cards[2]->valueText(), "0");
  EXPECT_GE(cards[0]->width(), 84);
  // Stats rows have no track at all, so the pointer is null and must be checked before use.
  EXPECT_FALSE(editor->rows()[0].track);
  EXPECT_EQ(editor->addButton()->text(), "Add figure");
}

TEST_F(ChartEditorTest, ThePieLegendListsThePositiveBarsWithTheirRoundedShares) {
  auto editor = editorFor(chartOf(PageBlockKind::chartPie, {{"Apples", 3}, {"Pears", 0},
                                                            {"", 1}}));
  ASSERT_TRUE(editor->pieChart());
  EXPECT_EQ(editor->pieChart()->pie()->size(), QSize(118, 118));
  const QList<PieLegendRow*> legend = editor->pieChart()->legend();
  // Pears has the value 0 and is left out. The shares are taken from the total of 4: 3 / 4 is 75%
  // and 1 / 4 is 25%.
  ASSERT_EQ(legend.size(), 2);
  EXPECT_EQ(legend[0]->label(), "Apples");
  EXPECT_EQ(legend[0]->share(), "75%");
  EXPECT_EQ(legend[1]->label(), "\u2014");
  EXPECT_EQ(legend[1]->share(), "25%");
  // The same editor takes a block without a positive value; the pie view must remain while its
  // legend empties.
  editor->setInput(inputFor(chartOf(PageBlockKind::chartPie, barsOf({0}))));
  EXPECT_TRUE(editor->pieChart()->legend().isEmpty());
}

TEST_F(ChartEditorTest, ALinkedChartShowsTheTablesNumbersWithoutRowsOrAddButton) {
  PageBlock table = testing::blockOf("tb", PageBlockKind::table);
  table.cells = {{"Fruit", "Count"}, {"Apples", "1,200"}};
  PageBlock chart = chartOf(PageBlockKind::chartLine, {{"own", 7}});
  chart.sourceId = "tb";
  // The resolved list keeps the order of the blocks, so the chart is still at index 1.
  const QList<PageBlock> shown = resolveChartSources({table, chart});
  auto editor = editorFor(shown.at(1));
  ASSERT_TRUE(editor->lineChart());
  EXPECT_TRUE(editor->rows().isEmpty());
  EXPECT_FALSE(editor->addButton());
  ASSERT_TRUE(editor->linkedLine());
  EXPECT_EQ(ChartEditor::kLinkedText, "Reading from a table \u2014 edit the numbers there");

  // A linked bar chart shows only its title and the linked line.
  PageBlock bars = chartOf(PageBlockKind::chart, {{"own", 7}}, "bc");
  // No table has this id, and the block skips resolveChartSources. The source id alone is enough
  // to take away the rows and the add button.
  bars.sourceId = "gone";
  auto barEditor = editorFor(bars);
  EXPECT_TRUE(barEditor->rows().isEmpty());
  EXPECT_FALSE(barEditor->addButton());
  EXPECT_TRUE(barEditor->linkedLine());
}

TEST_F(ChartEditorTest, AChartWhoseTableIsGoneDrawsItsOwnBarsOrNothingUnderTheLinkedLine) {
  const QList<PageBlockBar> own{{"Mon", 3}, {"Tue", 1}};
  for (PageBlockKind kind : {PageBlockKind::chart, PageBlockKind::chartLine,
                             PageBlockKind::chartPie, PageBlockKind::progress,
                             PageBlockKind::stats}) {
    // Names the kind in a failure message, since the checks are shared by all passes of the loop.
    SCOPED_TRACE(PageBlockKindX::name(kind).toStdString());
    PageBlock chart = chartOf(kind, own);
    chart.sourceId = "deleted-table";
    // With no table to read, the chart keeps its own bars, which the legend confirms further down:
    // Mon has 3 of 4, so 75%.
    const PageBlock shown = resolveChartSources({chart}).at(0);
    auto editor = editorFor(shown);
    EXPECT_TRUE(editor->linkedLine());
    EXPECT_TRUE(editor->rows().isEmpty());
    EXPECT_FALSE(editor->addButton());
    // Each view pointer is set for its own kind only; plain bars and progress therefore show
    // neither a line, a pie nor cards.
    EXPECT_EQ(bool(editor->lineChart()), kind == PageBlockKind::chartLine);
    EXPECT_EQ(bool(editor->pieChart()), kind == PageBlockKind::chartPie);
    EXPECT_EQ(editor->statCards().size(), kind == PageBlockKind::stats ? 2 : 0);
    if (editor->pieChart()) {
      ASSERT_EQ(editor->pieChart()->legend().size(), 2);
      EXPECT_EQ(editor->pieChart()->legend()[0]->share(), "75%");
    }
  }
}

// The section displays the table's 3 and 1, but a title edit must store the chart's single empty
// bar. If the displayed bars were written back, the table's numbers would overwrite the chart's
// own data.
TEST_F(ChartEditorTest, EditingALinkedChartsTitleInTheSectionStoresItsOwnBars) {
  PageBlock table = testing::blockOf("tb", PageBlockKind::table);
  table.cells = {{"Fruit", "Count"}, {"Apples", "3"}, {"Pears", "1"}};
  PageBlock chart = chartOf(PageBlockKind::chartPie, {{QString(), 0}});
  chart.sourceId = "tb";
  // Declared before the section, so it outlives the callback that refers to it.
  std::vector<QList<PageBlock>> stored;
  PageBlocksInput input;
  input.blocks = Result<QList<PageBlock>>::success({table, chart});
  input.onChanged = [&stored](const QList<PageBlock>& blocks) {
    stored.push_back(blocks);
    return Status::success();
  };
  input.taskId = "task";
  PageBlocksSection section(container(), std::move(input));
  section.resize(420, 800);
  section.show();
  QApplication::processEvents();
  // Cards follow the order of the blocks: the table is at 0 and the chart at 1.
  auto* editor = qobject_cast<ChartEditor*>(section.cards().at(1)->editor());
  ASSERT_TRUE(editor);
  const QList<PieLegendRow*> legend = editor->pieChart()->legend();
  ASSERT_EQ(legend.size(), 2);
  EXPECT_EQ(legend[0]->share(), "75%");
  EXPECT_EQ(legend[1]->share(), "25%");
  editor->titleField()->editor()->setPlainText("Fruit");
  editor->titleField()->flushPending();
  ASSERT_FALSE(stored.empty());
  const PageBlock& kept = stored.back().at(1);
  EXPECT_EQ(kept.title, "Fruit");
  ASSERT_EQ(kept.bars.size(), 1);
  EXPECT_EQ(kept.bars[0].label, "");
  EXPECT_EQ(kept.bars[0].value, 0);
}

TEST_F(ChartEditorTest, LinkingThroughTheHandleShowsTheTablesSharesInACompactCard) {
  PageBlock table = testing::blockOf("tb", PageBlockKind::table);
  table.cells = {{"", ""}, {"Apples", "3"}, {"Pears", "1"}};
  PageBlock chart = chartOf(PageBlockKind::chartPie, {{QString(), 0}});
  std::vector<QList<PageBlock>> stored;
  PageBlocksInput input;
  input.blocks = Result<QList<PageBlock>>::success({table, chart});
  input.onChanged = [&stored](const QList<PageBlock>& blocks) {
    stored.push_back(blocks);
    return Status::success();
  };
  input.taskId = "task";
  PageBlocksSection section(container(), std::move(input));
  section.resize(420, 900);
  section.show();
  QApplication::processEvents();
  // Taken while the chart still has its bar row and add button, as the measure for the compact
  // card.
  const int before = section.cards().at(1)->height();
  // Selecting the chart makes its toolbar handle available through the provider. Several rounds of
  // events follow, as one round can queue work for the next.
  section.tree().select("ch");
  for (int i = 0; i < 5; ++i) QApplication::processEvents();
  const auto& handle = container().read(pageBlockToolbarProvider);
  ASSERT_TRUE(handle && handle->setSource);
  (*handle->setSource)("tb");
  for (int i = 0; i < 5; ++i) QApplication::processEvents();
  ASSERT_FALSE(stored.empty());
  // Linking stores only the source id; the chart's own bar with value 0 stays beside it, though
  // the legend below shows the table's shares.
  EXPECT_EQ(stored.back().at(1).sourceId, "tb");
  ASSERT_EQ(stored.back().at(1).bars.size(), 1);
  EXPECT_EQ(stored.back().at(1).bars[0].value, 0);
  // Fetched after linking, so the test holds whether or not the card kept its earlier editor.
  auto* editor = qobject_cast<ChartEditor*>(section.cards().at(1)->editor());
  ASSERT_TRUE(editor);
  const QList<PieLegendRow*> legend = editor->pieChart()->legend();
  ASSERT_EQ(legend.size(), 2);
  EXPECT_EQ(legend[0]->share(), "75%");
  EXPECT_EQ(legend[1]->share(), "25%");
  EXPECT_TRUE(editor->rows().isEmpty());
  // The bar row and the add button gave way to the one linked line.
  EXPECT_LE(section.cards().at(1)->height(), before);
  // The title has to sit at the very top of the editor, with no gap above it.
  EXPECT_LT(editor->titleField()->geometry().top(), 4);
}

TEST_F(ChartEditorTest, EditorForBlockMakesTheChartEditorForEveryChartKind) {
  QWidget parent;
  for (PageBlockKind kind : {PageBlockKind::chart, PageBlockKind::chartLine,
                             PageBlockKind::chartPie, PageBlockKind::progress,
                             PageBlockKind::stats}) {
    // The cast is null for any other editor type. The parent owns the editors made here and
    // deletes them at the end of the test.
    EXPECT_TRUE(qobject_cast<ChartEditor*>(
        editorForBlock(container(), inputFor(chartOf(kind, barsOf({1}))), &parent)));
  }
}

}  // namespace
}  // namespace nolvex
