/*
 * Draws the weekday names centred over the month grid's columns. It holds no positions of its own:
 * each paint builds a layout from the current width, so the names line up as long as this row is
 * given the same width as the grid.
 */
#include "widgets/month/MonthWeekdayRow.h"

#include <QPainter>
#include <array>

#include "theme/AppTheme.h"
#include "widgets/common/LiftedText.h"
#include "widgets/month/MonthGrid.h"
#include "widgets/month/MonthLayout.h"

namespace nolvex {

namespace {

// The array is sized by the grid's column count, so an extra name does not compile.
constexpr std::array<const char*, MonthGrid::kColumns> kWeekdays{"Mon", "Tue", "Wed", "Thu",
                                                                 "Fri", "Sat", "Sun"};
constexpr int kTextSize = 11;

}  // namespace

MonthWeekdayRow::MonthWeekdayRow(QWidget* parent)
    : QWidget(parent), colors_(TarpinColors::darkDefault()) {
  setObjectName(QStringLiteral("MonthWeekdays"));
}

void MonthWeekdayRow::setColors(const TarpinColors& colors) {
  colors_ = colors;
  update();
}

void MonthWeekdayRow::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  QFont font;
  // Without a body family the application's default font stays in place.
  if (const auto& family = AppTheme::bodyFamily()) font.setFamily(*family);
  setLiftedPixelSize(font, kTextSize);
  font.setWeight(QFont::DemiBold);
  font.setLetterSpacing(QFont::AbsoluteSpacing, 0.4);
  painter.setFont(font);
  painter.setPen(QColor::fromRgba(colors_.textMuted));
  // The columns match the grid's, whatever the row height.
  const MonthLayout columns(width(), 1, 1);
  for (int i = 0; i < MonthGrid::kColumns; ++i) {
    const QRectF cell = columns.cellRect(i);
    // Takes the left edge and width from the cell but the height from this widget, so the row
    // count and text scale passed above have no effect.
    painter.drawText(QRectF(cell.left(), 0, cell.width(), height()), Qt::AlignCenter,
                     QString::fromLatin1(kWeekdays[i]));
  }
}

}  // namespace nolvex
