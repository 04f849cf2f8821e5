/*
 * Turns a recap into a finished card by choosing which figures the layout shows, then measuring
 * and painting them over a backdrop. Both layouts work from one frame holding the painter, the
 * content area and the chosen figures. The poster places its heading and hero from the top and the
 * rest upward from the bottom edge; the stack fixes its top and bottom parts and centres the
 * figures between them. Heights are measured by separate code from the painting, so widths, styles
 * and gaps must agree in both places.
 */
#include "widgets/share/RecapCard.h"

#include <QPainter>
#include <QRectF>
#include <algorithm>

#include "models/recap/Recap.h"
#include "utils/format/DateTimeFormat.h"
#include "widgets/share/CardBackdrop.h"
#include "widgets/share/CardExport.h"
#include "widgets/share/CardMark.h"
#include "widgets/share/CardText.h"

namespace nolvex {

namespace {

constexpr double kRecapMarginX = 48;
constexpr double kRecapMarginTop = 40;
constexpr double kRecapMarginBottom = 52;
constexpr double kRecapMarkAlignment = -0.02;
constexpr double kRecapEyebrowGap = 26;
constexpr double kRecapStackEyebrowGap = 4;
constexpr double kRecapLabelValueGap = 4;
constexpr double kRecapBlockGap = 18;
constexpr double kRecapStackFigureGap = 28;
constexpr double kRecapStackMarkGap = 20;
constexpr double kRecapRowColumnGap = 14;
constexpr double kRecapRowValueGap = 3;
constexpr int kRecapPosterFigures = 4;
constexpr int kRecapStackFigures = 3;
constexpr double kRecapGridWidth = 108;
constexpr double kRecapGridSquare = 12;
constexpr double kRecapGridGap = 4;
constexpr double kRecapGridRadius = 2;
constexpr double kRecapGridEmpty = 0.10;
constexpr double kRecapGridFloor = 0.22;
constexpr double kRecapGridRange = 0.7;

// Arguments run size, weight, opacity, letter spacing, then line height and line limit. Styles
// that leave out the last two get a line height of 0 and a single line.
CardTextStyle recapStyle(double size, int weight, double opacity, double spacing,
                         double lineHeight = 0, int maxLines = 1) {
  CardTextStyle style;
  style.size = size;
  style.weight = weight;
  style.opacity = opacity;
  style.letterSpacing = spacing;
  style.lineHeight = lineHeight;
  style.maxLines = maxLines;
  return style;
}

const CardTextStyle kRecapPeriodStyle = recapStyle(11, QFont::Bold, 1, 2.2);
const CardTextStyle kRecapDatesStyle = recapStyle(10, QFont::Normal, 0.6, 0.6);
const CardTextStyle kRecapHeroLabelStyle = recapStyle(11, QFont::Medium, 0.72, 2);
const CardTextStyle kRecapHeroValueStyle = recapStyle(52, QFont::Bold, 1, -0.5, 1.02);
const CardTextStyle kRecapStackLabelStyle = recapStyle(9, QFont::Medium, 0.62, 2);
const CardTextStyle kRecapStackValueStyle = recapStyle(34, QFont::Bold, 1, -0.5, 1.02);
// The one style here that allows two lines, which is why the height of a row has to be measured
// from its labels.
const CardTextStyle kRecapRowLabelStyle = recapStyle(8, QFont::DemiBold, 0.62, 0.9, 1.25, 2);
const CardTextStyle kRecapRowValueStyle = recapStyle(16, QFont::Bold, 1, 0, 1.1);

// Holds references, so it must not outlive the paint call that fills it. It is filled by position,
// so the order of the fields matters.
struct RecapCardFrame {
  QPainter& painter;
  const Recap& recap;
  const CardLook& look;
  RecapCardContent shown;
  QRectF content;
  std::optional<CardShadow> shadow;
};

QString recapDates(const Recap& recap) {
  return formatDate(recap.from) + QStringLiteral(" – ") + formatDate(recap.to);
}

// A label over its value shrunk to fit; the height it takes.
double paintRecapFigure(RecapCardFrame& frame, const RecapFigure& figure, double top,
                        const CardTextStyle& labelStyle, const CardTextStyle& valueStyle,
                        Qt::Alignment alignment) {
  const double width = frame.content.width();
  const CardText label(figure.label, labelStyle, width);
  // Laid out at a width far beyond the card so that the text keeps its natural width; it is then
  // scaled down to fit instead of being wrapped or cut to the column.
  const CardText value(figure.value, valueStyle, 1.0e6);
  label.paint(frame.painter, QPointF(frame.content.left(), top), width, alignment);
  const double valueTop = top + label.size().height() + kRecapLabelValueGap;
  const double factor = value.fitFactor(width);
  // A shrunk value stays centred where centred.
  const double valueWidth = std::min(width, value.naturalWidth() * factor);
  // The value is painted left-aligned in a box of its own width, so centring is done here. With a
  // content area from 48 and 264 wide, a value 200 wide at factor 1 starts at 48 + 32 = 80.
  const double valueLeft = alignment & Qt::AlignHCenter
                               ? frame.content.left() + (width - valueWidth) / 2
                               : frame.content.left();
  value.paintFitted(frame.painter, QPointF(valueLeft, valueTop), valueWidth, Qt::AlignLeft,
                    frame.shadow);
  // The height uses the scaled value and leaves out any gap below the figure, which the caller
  // adds.
  return label.size().height() + kRecapLabelValueGap + value.size().height() * factor;
}

// The row must not be empty, since its size is the divisor; the poster checks this before calling.
// The tallest figure decides the height, because a label may wrap to a second line in its narrow
// column.
double recapRowHeight(const std::vector<RecapFigure>& row, double width) {
  double height = 0;
  const double column = width / static_cast<double>(row.size()) - kRecapRowColumnGap;
  for (const RecapFigure& figure : row) {
    const CardText label(figure.label, kRecapRowLabelStyle, column);
    const CardText value(figure.value, kRecapRowValueStyle, column);
    height = std::max(height, label.size().height() + kRecapRowValueGap + value.size().height());
  }
  return height;
}

// Uses the same column width and gaps as recapRowHeight, or the row would no longer fit the space
// reserved for it. With three figures across 264, the pitch is 88 and each column 74 wide, leaving
// 14 between neighbours.
void paintRecapRow(RecapCardFrame& frame, const std::vector<RecapFigure>& row, double top) {
  const double pitch = frame.content.width() / static_cast<double>(row.size());
  const double column = pitch - kRecapRowColumnGap;
  for (std::size_t i = 0; i < row.size(); ++i) {
    const double left = frame.content.left() + pitch * static_cast<double>(i);
    const CardText label(row[i].label, kRecapRowLabelStyle, column);
    const CardText value(row[i].value, kRecapRowValueStyle, column);
    label.paint(frame.painter, QPointF(left, top), column, Qt::AlignLeft);
    // Each value follows its own label's height, so a two-line label lowers only the value beneath
    // it.
    value.paint(frame.painter, QPointF(left, top + label.size().height() + kRecapRowValueGap),
                column, Qt::AlignLeft);
  }
}

// Squares come in reading order, so the last one lies on the lowest line and its bottom is the
// height. Thirty cells fill five lines: 4 × 16 + 12 = 76.
double recapGridHeight(int cells) {
  const std::vector<QRectF> squares = recapGridSquares(cells);
  return squares.empty() ? 0 : squares.back().bottom();
}

void paintRecapGrid(QPainter& painter, const std::vector<RecapCell>& cells, QPointF at) {
  // One square is made per cell, so the same index is valid in both lists.
  const std::vector<QRectF> squares = recapGridSquares(static_cast<int>(cells.size()));
  painter.save();
  painter.setPen(Qt::NoPen);
  for (std::size_t i = 0; i < squares.size(); ++i) {
    QColor white(Qt::white);
    white.setAlphaF(static_cast<float>(recapGridOpacity(cells[i].value)));
    painter.setBrush(white);
    painter.drawRoundedRect(squares[i].translated(at), kRecapGridRadius, kRecapGridRadius);
  }
  painter.restore();
}

void paintRecapPoster(RecapCardFrame& frame) {
  QPainter& painter = frame.painter;
  const QRectF& content = frame.content;
  paintCardMarkIn(painter, QRectF(QPointF(0, 0), kCardSize), kCardMarkPosterSize,
                  kRecapMarkAlignment);
  const CardText period(RecapPeriodX::label(frame.recap.period).toUpper(), kRecapPeriodStyle,
                        content.width());
  const CardText dates(recapDates(frame.recap), kRecapDatesStyle, content.width());
  // The period and the dates differ in text size, so each is centred in the taller one's height to
  // share a middle line.
  const double eyebrowHeight = std::max(period.size().height(), dates.size().height());
  period.paint(painter,
               QPointF(content.left(), content.top() + (eyebrowHeight - period.size().height()) / 2),
               content.width(), Qt::AlignLeft);
  dates.paint(painter,
              QPointF(content.left(), content.top() + (eyebrowHeight - dates.size().height()) / 2),
              content.width(), Qt::AlignRight);
  if (frame.shown.hero) {
    paintRecapFigure(frame, *frame.shown.hero,
                     content.top() + eyebrowHeight + kRecapEyebrowGap, kRecapHeroLabelStyle,
                     kRecapHeroValueStyle, Qt::AlignLeft);
  }
  const std::vector<RecapFigure>& row = frame.shown.row;
  CardSignatureSource& source = frame.look.signatureSource();
  // From here the layout is built upward: bottom is the top edge of what has been placed so far,
  // and each block first subtracts its gap and height, then paints there. The signature has to
  // come first, then the grid, then the row.
  double bottom = content.bottom() - cardSignatureHeight(frame.look.scope, source);
  paintCardSignature(painter, QPointF(content.left(), bottom), content.width(), frame.look.scope,
                     source);
  if (frame.shown.grid) {
    // A week of seven cells moves the edge up by 18 + 12 = 30. Without a grid nothing is
    // subtracted and the row sits directly above the signature.
    bottom -= kRecapBlockGap + recapGridHeight(static_cast<int>(frame.recap.cells.size()));
    paintRecapGrid(painter, frame.recap.cells, QPointF(content.left(), bottom));
  }
  if (!row.empty()) {
    bottom -= kRecapBlockGap + recapRowHeight(row, content.width());
    paintRecapRow(frame, row, bottom);
  }
}

void paintRecapStack(RecapCardFrame& frame) {
  QPainter& painter = frame.painter;
  const QRectF& content = frame.content;
  const CardText period(RecapPeriodX::label(frame.recap.period).toUpper(), kRecapPeriodStyle,
                        content.width());
  const CardText dates(recapDates(frame.recap), kRecapDatesStyle, content.width());
  period.paint(painter, content.topLeft(), content.width(), Qt::AlignHCenter);
  const double datesTop = content.top() + period.size().height() + kRecapStackEyebrowGap;
  dates.paint(painter, QPointF(content.left(), datesTop), content.width(), Qt::AlignHCenter);
  const double eyebrowBottom = datesTop + dates.size().height();

  CardSignatureSource& source = frame.look.signatureSource();
  // The signature and the mark above it are placed before the figures, because the top of the mark
  // is the lower limit of the space in which the figures are centred.
  const double signatureTop = content.bottom() - cardSignatureHeight(frame.look.scope, source);
  paintCardSignature(painter, QPointF(content.left(), signatureTop), content.width(),
                     frame.look.scope, source, true);
  const QSizeF mark = cardMarkSize(kCardMarkStackSize);
  const double markTop = signatureTop - kRecapStackMarkGap - mark.height();
  paintCardMark(painter, QPointF(content.left() + (content.width() - mark.width()) / 2, markTop),
                kCardMarkStackSize);

  const std::vector<RecapFigure>& figures = frame.shown.stacked;
  // Adds up the heights paintRecapFigure will return, plus a gap after each figure, so both must
  // use the same formula. The last figure's gap counts too.
  double block = 0;
  for (const RecapFigure& figure : figures) {
    const CardText label(figure.label, kRecapStackLabelStyle, content.width());
    const CardText value(figure.value, kRecapStackValueStyle, 1.0e6);
    block += label.size().height() + kRecapLabelValueGap +
             value.size().height() * value.fitFactor(content.width()) + kRecapStackFigureGap;
  }
  // With 300 units free and three figures 60 high, the block is 3 × 88 = 264 and starts 18 below
  // the dates. A block taller than the space starts right at the dates instead of above them.
  double top = eyebrowBottom + std::max(0.0, (markTop - eyebrowBottom - block) / 2);
  for (const RecapFigure& figure : figures) {
    top += paintRecapFigure(frame, figure, top, kRecapStackLabelStyle,
                            kRecapStackValueStyle, Qt::AlignHCenter) +
           kRecapStackFigureGap;
  }
}

}  // namespace

std::vector<QRectF> recapGridSquares(int cells) {
  // The last square of a line needs no gap after it, so one gap is added to the width before
  // dividing: (108 + 4) / (12 + 4) = 7.
  const int perLine = static_cast<int>((kRecapGridWidth + kRecapGridGap) /
                                       (kRecapGridSquare + kRecapGridGap));
  std::vector<QRectF> squares;
  for (int i = 0; i < cells; ++i) {
    const int line = i / perLine;
    const int place = i % perLine;
    squares.emplace_back(place * (kRecapGridSquare + kRecapGridGap),
                         line * (kRecapGridSquare + kRecapGridGap), kRecapGridSquare,
                         kRecapGridSquare);
  }
  return squares;
}

RecapCardContent recapCardContent(const Recap& recap, RecapTemplate layout) {
  const std::vector<RecapFigure> figures = recapCardFigures(recap);
  RecapCardContent content;
  if (layout == RecapTemplate::stack) {
    // Fewer figures than the layout has room for are all taken; the early return leaves the hero
    // and row empty and the grid off.
    const auto count = std::min<std::size_t>(figures.size(), kRecapStackFigures);
    content.stacked.assign(figures.begin(), figures.begin() + static_cast<std::ptrdiff_t>(count));
    return content;
  }
  if (!figures.empty()) content.hero = figures.front();
  const auto rowEnd = std::min<std::size_t>(figures.size(), kRecapPosterFigures);
  // Skips the row when there is no second figure, as the range from begin() + 1 would otherwise be
  // empty or run backwards. Five figures give one hero and a row of three, and the fifth is not
  // shown.
  if (rowEnd >= 2) {
    content.row.assign(figures.begin() + 1, figures.begin() + static_cast<std::ptrdiff_t>(rowEnd));
  }
  // A single cell has nothing to be compared with, so the grid needs at least two.
  content.grid = recap.cells.size() > 1;
  return content;
}

// A missing value gives 0.10, while a value of 0 gives 0.22, so the two stay distinguishable. A
// share of 0.5 gives 0.57 and 1 gives 0.92; shares outside 0 to 1 are clamped, which keeps the
// result a valid alpha.
double recapGridOpacity(const std::optional<double>& value) {
  if (!value) return kRecapGridEmpty;
  return kRecapGridFloor + kRecapGridRange * std::clamp(*value, 0.0, 1.0);
}

void paintRecapCard(QPainter& painter, const Recap& recap, const CardLook& look,
                    RecapTemplate layout) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  const QRectF card(QPointF(0, 0), kCardSize);
  // Intersecting keeps any clip the caller has set, where replacing it could let the card paint
  // outside that area.
  painter.setClipRect(card, Qt::IntersectClip);
  paintCardBackdrop(painter, kCardSize, look.background, look.accent, look.accent2);
  // On a card of 360 by 640 the margins leave a content area from (48, 40) to (312, 588), 264
  // wide. The shadow is set only for backgrounds that call for it and stays empty otherwise.
  RecapCardFrame frame{painter,
                       recap,
                       look,
                       recapCardContent(recap, layout),
                       card.adjusted(kRecapMarginX, kRecapMarginTop, -kRecapMarginX,
                                     -kRecapMarginBottom),
                       cardBackgroundLifts(look.background)
                           ? std::optional<CardShadow>(kCardLiftShadow)
                           : std::nullopt};
  if (layout == RecapTemplate::stack) {
    paintRecapStack(frame);
  } else {
    paintRecapPoster(frame);
  }
  painter.restore();
}

}  // namespace nolvex
