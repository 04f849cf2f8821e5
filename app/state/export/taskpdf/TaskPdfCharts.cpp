// The chart blocks of the task document: bars, line, pie, progress and stat figures.
#include <QtMath>
#include <algorithm>
#include <cmath>
#include <numeric>

#include "models/export/PdfExport.h"
#include "state/export/taskpdf/TaskPdfLook.h"
#include "state/export/taskpdf/TaskPdfParts.h"
#include "theme/ChartPalette.h"
#include "utils/export/pdf/layout/PdfVectorPainter.h"
#include "utils/format/NumberFormat.h"

namespace nolvex {
namespace {

using Look = TaskPdfLook;

// The pie's slices and the squares in its legend both take their colour from here by slot index,
// which keeps the two in step. The alpha part of the palette colour is dropped.
PdfRgb chartSliceColor(int index) {
  const QRgb argb = ChartPalette::slot(index, false);
  return PdfRgb{qRed(argb), qGreen(argb), qBlue(argb)};
}

// A filled bar of the given size: the track, or the value inside it.
PdfBox chartBar(double width, double height, PdfRgb color, PdfElements inside = {}) {
  // The bar keeps its own size whatever is put inside it, so a track stays full length around a
  // shorter value bar.
  PdfBox bar;
  bar.children = std::move(inside);
  bar.fill = color;
  bar.width = width;
  bar.height = height;
  return bar;
}

// A track with the share of it that the fraction (held between 0 and 1) fills.
PdfBox chartTrack(double width, double height, double fraction) {
  PdfElements inside;
  // Holding the fraction within 0 and 1 keeps the filled part inside the track: 0.25 of a track
  // 200 wide fills 50, and 1.3 fills all 200.
  const double filled = std::clamp(fraction, 0.0, 1.0) * width;
  // At zero no inner bar is made, so the track stands empty instead of holding a box without
  // width.
  if (filled > 0) inside.push_back(chartBar(filled, height, Look::kSeries));
  return chartBar(width, height, Look::kTrack, std::move(inside));
}

QString chartPercent(double value) {
  return formatRounded(std::clamp(value, 0.0, 100.0)) + QLatin1Char('%');
}

}  // namespace

// A title that is empty or just spaces gives an empty list, so the chart builders can start from
// this result without checking for a caption themselves.
PdfElements TaskPdf::chartCaption(const PageBlock& block) {
  if (block.title.trimmed().isEmpty()) return {};
  return {keptWithNext(text(block.title, Look::kCaptionSize, kPdfBlack, PdfFace::helveticaBold)),
          PdfSpace{Look::kSpaceAfterCaption}};
}

QString TaskPdf::num(double value) {
  // Whole numbers such as 3.0 go through formatRounded, while fractions such as 2.5 go to
  // formatReal. The finite test is needed because infinity equals its own truncation; infinities
  // and NaN are left to formatReal, as are whole numbers of 1e21 and beyond.
  if (std::isfinite(value) && value == std::trunc(value) && std::abs(value) < 1e21) {
    return formatRounded(value);
  }
  return formatReal(value);
}

PdfElements TaskPdf::barChartElements(const PageBlock& block) {
  // The largest value sets the full length of the track, so values 40 and 10 fill 1 and 0.25 of
  // it. Starting at 0 means that with no positive value the top stays 0, and the row code then
  // passes a fraction of 0 instead of dividing by it.
  double top = 0;
  for (const PageBlockBar& bar : block.bars) top = std::max(top, bar.value);
  PdfElements elements = chartCaption(block);
  for (const PageBlockBar& bar : block.bars) {
    PdfParagraph value = PdfParagraph::of(num(bar.value), PdfTextStyle{PdfFace::helvetica, 9});
    value.align = PdfAlign::end;
    PdfRow row;
    row.align = PdfAlign::center;
    // All cells have fixed widths, so labels, tracks and numbers line up from row to row though
    // each row is laid out by itself.
    row.items = {
        {text(bar.label, 9), PdfExtent::fixed(Look::kBarLabelWidth)},
        {chartTrack(Look::kBarTrackWidth, Look::kBarTrackHeight, top > 0 ? bar.value / top : 0),
         PdfExtent::fixed(Look::kBarTrackWidth)},
        {PdfSpace{0, 6}, PdfExtent::fixed(6)},
        {value, PdfExtent::fixed(Look::kBarValueWidth)},
    };
    elements.push_back(std::move(row));
    elements.push_back(PdfSpace{3});
  }
  elements.push_back(PdfSpace{12});
  return elements;
}

// Draws the grid, then the line, then a dot on each value, inside a margin of 8 on all sides. The
// drawing's y grows upwards, so larger values sit higher.
void TaskPdf::paintLine(PdfVectorPainter& painter, double width, double height,
                        const QList<PageBlockBar>& bars) {
  if (bars.isEmpty()) return;
  // Both limits start at 0, so the scale always includes zero: values 20 and 30 are drawn against
  // 0 to 30, not 20 to 30.
  double lo = 0;
  double hi = 0;
  for (const PageBlockBar& bar : bars) {
    lo = std::min(lo, bar.value);
    hi = std::max(hi, bar.value);
  }
  double range = hi - lo;
  // When the values are all zero or almost so, a range of 1 avoids dividing by nothing and leaves
  // the points on or near the lowest grid line.
  if (range == 0 || std::abs(range) < 0.0001) range = 1;
  const double innerWidth = width - 16;
  const double innerHeight = height - 16;
  painter.setStrokeColor(Look::kGrid);
  painter.setLineWidth(0.5);
  // Grid lines at the bottom, middle and top of the inner area: for a height of 100 they are at 8,
  // 50 and 92.
  for (const double y : {8.0, 8 + innerHeight / 2, 8 + innerHeight}) {
    painter.moveTo(8, y);
    painter.lineTo(8 + innerWidth, y);
    painter.stroke();
  }
  const auto count = bars.size();
  std::vector<QPointF> points;
  for (qsizetype index = 0; index < count; ++index) {
    // A single value is put in the middle, as spacing by count - 1 would divide by zero. With
    // more, the first sits on the left margin and the last on the right.
    const double x =
        count == 1 ? 8 + innerWidth / 2
                   : 8 + static_cast<double>(index) * innerWidth / static_cast<double>(count - 1);
    // With values -10 and 30 the range is 40, so in a height of 100 the value 30 lands at 92 and
    // -10 at 8.
    points.emplace_back(x, 8 + (bars[index].value - lo) / range * innerHeight);
  }
  painter.setStrokeColor(Look::kSeries);
  painter.setLineWidth(1.4);
  // front() needs at least one point, which the early return for empty bars guarantees.
  painter.moveTo(points.front().x(), points.front().y());
  for (size_t index = 1; index < points.size(); ++index) {
    painter.lineTo(points[index].x(), points[index].y());
  }
  painter.stroke();
  painter.setFillColor(Look::kSeries);
  for (const QPointF& point : points) {
    painter.addCircle(point.x(), point.y(), 2);
    painter.fill();
  }
}

PdfElements TaskPdf::lineChartElements(const PageBlock& block) {
  // Without values nothing is returned, not even the caption; barChartElements, by contrast, still
  // gives its caption and closing space.
  if (block.bars.isEmpty()) return {};
  PdfElements elements = chartCaption(block);
  const QList<PageBlockBar> bars = block.bars;
  // The width is left open, so paintLine works from the width it is handed when the drawing is
  // painted. The bars are captured as a copy because that happens after this function has
  // returned.
  elements.push_back(PdfDrawing{std::nullopt, Look::kChartDrawingHeight,
                                [bars](PdfVectorPainter& painter, double width, double height) {
                                  paintLine(painter, width, height, bars);
                                }});
  elements.push_back(PdfSpace{4});
  QStringList legend;
  for (const PageBlockBar& bar : block.bars)
    legend << bar.label + QStringLiteral(": ") + num(bar.value);
  elements.push_back(text(legend.join(QStringLiteral("   ·   ")), 8, Look::kSecondaryText));
  elements.push_back(PdfSpace{12});
  return elements;
}

void TaskPdf::paintPie(PdfVectorPainter& painter, double width, double height,
                       const std::vector<double>& slotValues) {
  const double total = std::accumulate(slotValues.begin(), slotValues.end(), 0.0);
  // Covers an empty list as well, whose sum is 0, and keeps the division below from having no
  // positive total.
  if (total <= 0) return;
  const double centerX = width / 2;
  const double centerY = height / 2;
  const double radius = std::min(width, height) / 2 - 4;
  double start = 0;
  for (size_t index = 0; index < slotValues.size(); ++index) {
    // A skipped slot still uses up its index, so the later slices keep the colours of their legend
    // rows.
    if (slotValues[index] <= 0) continue;
    const double sweep = slotValues[index] / total * 2 * M_PI;
    painter.moveTo(centerX, centerY);
    // The arc is made of 36 short straight lines, whatever the slice's size. A quarter slice turns
    // 2.5 degrees per line, and a full circle 10.
    for (int step = 0; step <= 36; ++step) {
      const double angle = start + step / 36.0 * sweep;
      painter.lineTo(centerX + radius * std::cos(angle), centerY + radius * std::sin(angle));
    }
    painter.closePath();
    painter.setFillColor(chartSliceColor(static_cast<int>(index)));
    painter.fill();
    // Each slice begins where the last one ended, the first at angle 0 on the right. Values 1 and
    // 3 give a quarter turn and then the remaining three quarters.
    start += sweep;
  }
}

PdfElements TaskPdf::pieChartElements(const PageBlock& block) {
  std::vector<ChartBar> bars;
  for (const PageBlockBar& bar : block.bars) bars.push_back({bar.label, bar.value});
  // The drawing and the legend both work from the folded slots, so the slice and the row at one
  // index belong together.
  const std::vector<ChartBar> folded = foldToSlots(bars);
  std::vector<double> values;
  for (const ChartBar& slot : folded) values.push_back(slot.value);
  const double total = std::accumulate(values.begin(), values.end(), 0.0);
  PdfElements elements = chartCaption(block);
  // With no positive total there are no shares to work out, so the caption is all that is
  // returned. This has to come before the legend, which divides by the total.
  if (folded.empty() || total <= 0) return elements;
  PdfElements legend;
  for (size_t index = 0; index < folded.size(); ++index) {
    PdfRow row;
    row.align = PdfAlign::center;
    // Each share is rounded by itself, so the legend need not add up to 100: three equal values
    // show 33% each.
    row.items = {
        {chartBar(9, 9, chartSliceColor(static_cast<int>(index))), PdfExtent::fixed(9)},
        {PdfSpace{0, 6}, PdfExtent::fixed(6)},
        {text(folded[index].label, 9), PdfExtent::flex()},
        {text(formatRounded(folded[index].value / total * 100) + QLatin1Char('%'), 9,
              Look::kSecondaryText),
         PdfExtent::natural()},
    };
    legend.push_back(std::move(row));
    legend.push_back(PdfSpace{4});
  }
  PdfRow pie;
  pie.align = PdfAlign::start;
  pie.items = {
      {PdfDrawing{Look::kPieSize, Look::kPieSize,
                  [values](PdfVectorPainter& painter, double width, double height) {
                    paintPie(painter, width, height, values);
                  }},
       PdfExtent::fixed(Look::kPieSize)},
      {PdfSpace{0, 16}, PdfExtent::fixed(16)},
      {PdfColumn{std::move(legend)}, PdfExtent::flex()},
  };
  elements.push_back(std::move(pie));
  elements.push_back(PdfSpace{12});
  return elements;
}

// Values are read as percentages and held between 0 and 100, both in the printed figure and in the
// track, so 150 shows as 100% with a full track.
PdfElements TaskPdf::progressElements(const PageBlock& block) {
  PdfElements elements = chartCaption(block);
  for (const PageBlockBar& bar : block.bars) {
    PdfRow row;
    row.items = {{text(bar.label, 9), PdfExtent::flex()},
                 {text(chartPercent(bar.value), 9), PdfExtent::natural()}};
    elements.push_back(std::move(row));
    elements.push_back(PdfSpace{2});
    // chartTrack takes a fraction, hence the division: a value of 35 fills 0.35 of the block's
    // width.
    elements.push_back(chartTrack(Look::kBlockWidth, Look::kProgressTrackHeight,
                                  std::clamp(bar.value, 0.0, 100.0) / 100));
    elements.push_back(PdfSpace{5});
  }
  elements.push_back(PdfSpace{12});
  return elements;
}

PdfElements TaskPdf::statsElements(const PageBlock& block) {
  if (block.bars.isEmpty()) return {};
  PdfElements elements = chartCaption(block);
  PdfWrap figures;
  figures.spacing = 18;
  figures.runSpacing = 8;
  for (const PageBlockBar& bar : block.bars) {
    // Each tile stacks the number in large bold type over its label. The number goes through
    // num(), so it is shown as given, without the limits that progress values have.
    figures.tiles.push_back(PdfColumn{{text(num(bar.value), 16, kPdfBlack, PdfFace::helveticaBold),
                                       text(bar.label, 9, Look::kSecondaryText)},
                                      0,
                                      PdfAlign::start});
  }
  elements.push_back(std::move(figures));
  elements.push_back(PdfSpace{12});
  return elements;
}

}  // namespace nolvex
