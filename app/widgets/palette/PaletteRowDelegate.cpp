/*
 * Draws a row by hand from the PaletteRow itself instead of through the model's roles. The list
 * pushes the highlighted row number in and repaints; paint() compares it with the index to choose
 * fill, border and label weight. Within a row the order is highlight, lead, trailing text, then
 * label and hint, because the trailing text decides how much width the other two may use.
 */
#include "widgets/palette/PaletteRowDelegate.h"

#include <QPainter>

#include "theme/BundledFonts.h"
#include "theme/ColorMath.h"
#include "widgets/common/LiftedText.h"
#include "widgets/common/icons/ThemedIcon.h"
#include "widgets/palette/PaletteRowModel.h"

namespace nolvex {
namespace {

constexpr double kInsetX = 8;
constexpr double kLeadWidth = 36;
constexpr double kHighlightRadius = 8;
constexpr double kIconPx = 16;
constexpr double kBoxedIconPx = 14;
constexpr double kBoxSize = 24;
constexpr double kDotSize = 8;
constexpr int kLabelPx = 13;
constexpr int kHintPx = 11;
constexpr int kTrailingPx = 10;

QFont sized(const QFont& base, int px, int weight) {
  QFont font = base;
  setLiftedPixelSize(font, px);
  font.setWeight(static_cast<QFont::Weight>(weight));
  return font;
}

}  // namespace

PaletteRowDelegate::PaletteRowDelegate(const PaletteRowModel& model, const TarpinColors& colors,
                                       PaletteRowLook look, QObject* parent)
    : QStyledItemDelegate(parent), model_(model), colors_(colors), look_(look) {}

// The height comes from the look alone; the list multiplies the same number by the row index to
// find its scroll target, so the two must agree.
QSize PaletteRowDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const {
  return QSize(option.rect.width(), look_.height);
}

void PaletteRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                               const QModelIndex& index) const {
  // row() checks no bounds, so the index must lie inside the current rows.
  const PaletteRow& row = model_.row(index.row());
  const bool lit = index.row() == highlight_;
  // The view's painter is shared between cells, so pen, brush, font and hints are put back at the
  // end.
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing);
  // One pixel off the top and bottom keeps the highlights of neighbouring rows apart: a 46-pixel
  // row leaves a cell of 44.
  const QRectF cell = QRectF(option.rect).adjusted(kInsetX, 1, -kInsetX, -1);
  if (lit) {
    painter->setBrush(withAlphaF(colors_.accent, look_.fillOpacity));
    if (look_.borderOpacity > 0) {
      painter->setPen(QPen(withAlphaF(colors_.accent, look_.borderOpacity), 1));
    } else {
      painter->setPen(Qt::NoPen);
    }
    // The half-pixel inset centres the one-pixel border on whole pixels; without it antialiasing
    // would smear the line over two.
    painter->drawRoundedRect(cell.adjusted(0.5, 0.5, -0.5, -0.5), kHighlightRadius,
                             kHighlightRadius);
  }
  paintLead(*painter, QRectF(cell.left() + 6, cell.top(), kLeadWidth - 6, cell.height()), row, lit);

  double right = cell.right() - 10;
  if (!row.trailing.isEmpty()) {
    const QFont font = sized(option.font, kTrailingPx, 600);
    const QFontMetricsF metrics(font);
    const double width = metrics.horizontalAdvance(row.trailing);
    painter->setFont(font);
    painter->setPen(QColor::fromRgba(colors_.textMuted));
    painter->drawText(QRectF(right - width, cell.top(), width, cell.height()),
                      Qt::AlignVCenter | Qt::AlignRight, row.trailing);
    // The label and hint end 12 pixels before the trailing text, which itself is not shortened.
    right -= width + 12;
  }
  const double left = cell.left() + kLeadWidth + 6;
  // A long trailing text can push the right edge past the left one; the width then stops at 0
  // instead of going negative.
  const double width = std::max(0.0, right - left);
  // The weight is settled before measuring, since the elision has to use the font that is drawn.
  const int labelWeight = lit && look_.bolderWhenHighlighted ? 600 : 500;
  const QFont labelFont = sized(option.font, kLabelPx, labelWeight);
  const QFont hintFont = sized(option.font, kHintPx, 400);
  const QFontMetricsF labelMetrics(labelFont);
  const QFontMetricsF hintMetrics(hintFont);
  // Label and hint are centred as one block: lines of 16 and 14 pixels with the gap of 2 make 32,
  // so in a cell of 44 the label starts 6 down.
  const double textHeight =
      labelMetrics.height() + (row.hint.isEmpty() ? 0 : 2 + hintMetrics.height());
  double top = cell.top() + (cell.height() - textHeight) / 2;
  painter->setFont(labelFont);
  painter->setPen(QColor::fromRgba(colors_.text));
  painter->drawText(QRectF(left, top, width, labelMetrics.height()), Qt::AlignLeft | Qt::AlignTop,
                    labelMetrics.elidedText(row.label, Qt::ElideRight, width));
  if (!row.hint.isEmpty()) {
    top += labelMetrics.height() + 2;
    painter->setFont(hintFont);
    painter->setPen(QColor::fromRgba(colors_.textMuted));
    painter->drawText(QRectF(left, top, width, hintMetrics.height()), Qt::AlignLeft | Qt::AlignTop,
                      hintMetrics.elidedText(row.hint, Qt::ElideRight, width));
  }
  painter->restore();
}

void PaletteRowDelegate::paintLead(QPainter& painter, const QRectF& box, const PaletteRow& row,
                                   bool lit) const {
  // Dot, icon and box share this centre, 18 pixels from the cell's left edge, so the leads line up
  // in a list that mixes them.
  const QPointF centre(box.left() + kBoxSize / 2, box.center().y());
  // A dot wins over an icon when a row carries both.
  if (row.dot) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor::fromRgba(*row.dot));
    painter.drawEllipse(centre, kDotSize / 2, kDotSize / 2);
    return;
  }
  QRgb ink = row.iconColor.value_or(colors_.textSecondary);
  double iconPx = kIconPx;
  if (row.boxedIcon) {
    const QRectF frame(centre.x() - kBoxSize / 2, centre.y() - kBoxSize / 2, kBoxSize, kBoxSize);
    painter.setPen(QPen(QColor::fromRgba(colors_.hairline), 1));
    painter.setBrush(lit ? withAlphaF(colors_.accent, 0.18) : QColor::fromRgba(colors_.surface));
    painter.drawRoundedRect(frame.adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
    // Only a boxed icon turns to the accent when lit, even over its own iconColor; an unboxed one
    // keeps its ink.
    if (lit) ink = colors_.accent;
    iconPx = kBoxedIconPx;
  }
  ThemedIcon::paintGlyph(painter, QRectF(centre.x() - 12, centre.y() - 12, 24, 24), row.icon,
                         iconPx, QColor::fromRgba(ink));
}

}  // namespace nolvex
