/*
 * Draws one row by walking the spans, giving each column a padded, clipped box and handing it to
 * the painter for its kind. The text cells end in drawLine(), which cuts the text to the box,
 * while custom fields may become pills or checkboxes instead. Nothing is kept between calls: task,
 * colours, time and flags all come from the TableRowLook. A sealed row still shows its schedule,
 * due date, priority and status, but its title, tags and fields are withheld here.
 */
#include "widgets/table/TableRowPainter.h"

#include <QPainterPath>

#include "models/task/PriorityColors.h"
#include "models/task/TaskBlockX.h"
#include "theme/ColorMath.h"
#include "widgets/common/LiftedText.h"
#include "widgets/common/icons/IconGlyph.h"
#include "widgets/table/TableCellTexts.h"
#include "widgets/table/TableFonts.h"

namespace nolvex {

namespace {

constexpr double kRowCellPadding = 8;
constexpr double kDotSize = 8;
constexpr double kGap = 8;
constexpr double kLockSize = 15;
constexpr double kPillHeight = 22;
constexpr double kPillPadding = 8;
constexpr double kCheckSize = 14;

// One line, cut with an ellipsis; returns the width used.
double drawLine(QPainter& painter, const QRectF& box, const QString& text, const QColor& ink,
                Qt::Alignment align = Qt::AlignLeft) {
  const QString shown =
      painter.fontMetrics().elidedText(text, Qt::ElideRight, static_cast<int>(box.width()));
  painter.setPen(ink);
  painter.drawText(box, align | Qt::AlignVCenter | Qt::TextSingleLine, shown);
  // Measures the shortened text, not the full one, so paintTitle() can place the title right after
  // an icon that was cut.
  return painter.fontMetrics().horizontalAdvance(shown);
}

// A pill hugs its text but never outgrows the box. Text 40 wide in a box of 100 gives a pill of 40
// + 2 * 8 = 56; in a box of 50 the text is cut to at most 34 and the pill stays within 50.
void drawPill(QPainter& painter, const QRectF& box, const QString& text, const QColor& ink,
              const QBrush& fill, const QPen& outline) {
  painter.setFont(liftedFont(TableFonts::pill()));
  const QString shown = painter.fontMetrics().elidedText(
      text, Qt::ElideRight, static_cast<int>(box.width() - 2 * kPillPadding));
  const double width =
      std::min(box.width(), painter.fontMetrics().horizontalAdvance(shown) + 2 * kPillPadding);
  const QRectF pill(box.left(), box.center().y() - kPillHeight / 2, width, kPillHeight);
  painter.setPen(outline);
  painter.setBrush(fill);
  // A 1 pixel outline is centred on its path, so moving the path in by half a pixel keeps the
  // stroke inside the pill.
  painter.drawRoundedRect(pill.adjusted(0.5, 0.5, -0.5, -0.5), kPillHeight / 2, kPillHeight / 2);
  painter.setPen(ink);
  painter.drawText(pill, Qt::AlignCenter | Qt::TextSingleLine, shown);
}

void drawCheckbox(QPainter& painter, const QRectF& box, bool checked, const TarpinColors& colors) {
  const QRectF square(box.left(), box.center().y() - kCheckSize / 2, kCheckSize, kCheckSize);
  if (checked) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor::fromRgba(colors.accent));
    painter.drawRoundedRect(square, 3.5, 3.5);
    // The tick is placed relative to the square. With the square's corner at 0, 0 it runs from
    // (3.2, 7.2) down to (6, 10.4) and up to (11, 3.8), inside the 14 pixel box.
    QPainterPath tick;
    tick.moveTo(square.left() + 3.2, square.center().y() + 0.2);
    tick.lineTo(square.left() + 6, square.bottom() - 3.6);
    tick.lineTo(square.right() - 3, square.top() + 3.8);
    painter.setPen(
        QPen(QColor::fromRgba(colors.surface), 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(tick);
  } else {
    painter.setPen(QPen(QColor::fromRgba(colors.textMuted), 1.4));
    painter.setBrush(Qt::NoBrush);
    // Moves the path in by half the 1.4 pen, so the empty box has the same outer size as the
    // filled one.
    painter.drawRoundedRect(square.adjusted(0.7, 0.7, -0.7, -0.7), 3.5, 3.5);
  }
}

// Lays the cell out from left to right: the task's colour dot, then either a lock with "Sealed" or
// the optional icon and the title. The running left edge is an absolute x, while adjusted() wants
// an offset, hence the repeated left - box.left().
void paintTitle(QPainter& painter, const QRectF& box, const TableRowLook& look) {
  const TarpinColors& colors = look.colors;
  painter.setPen(Qt::NoPen);
  painter.setBrush(TaskBlockX::color(look.task));
  painter.drawEllipse(QRectF(box.left(), box.center().y() - kDotSize / 2, kDotSize, kDotSize));
  double left = box.left() + kDotSize + kGap;
  if (look.sealed) {
    drawIconGlyph(painter, QStringLiteral("lock"), QPointF(left, box.center().y() - kLockSize / 2),
                  kLockSize, QColor::fromRgba(colors.textMuted));
    painter.setFont(liftedFont(TableFonts::cell(QFont::Medium)));
    drawLine(painter, box.adjusted(left - box.left() + kLockSize + 5, 0, 0, 0),
             QStringLiteral("Sealed"), QColor::fromRgba(colors.textMuted));
    // Leaves before the icon and title are read, so a sealed row shows neither even if the task
    // still carries them.
    return;
  }
  // An icon of blanks counts as none; otherwise it would push the title right by an empty gap.
  if (look.task.icon && !look.task.icon->trimmed().isEmpty()) {
    painter.setFont(liftedFont(TableFonts::cell()));
    left += drawLine(painter, box.adjusted(left - box.left(), 0, 0, 0), look.task.icon->trimmed(),
                     QColor::fromRgba(colors.text)) +
            6;
  }
  QFont font = liftedFont(TableFonts::cell(QFont::Medium));
  const bool completed = TaskBlockX::blockState(look.task) == BlockState::completed;
  // Set on every pass from the state; the same flag also picks the quieter text colour below.
  font.setStrikeOut(completed);
  painter.setFont(font);
  drawLine(painter, box.adjusted(left - box.left(), 0, 0, 0), TableCellTexts::title(look.task),
           completed ? QColor::fromRgba(colors.textSecondary) : QColor::fromRgba(colors.text));
}

void paintDue(QPainter& painter, const QRectF& box, const TableRowLook& look) {
  const TarpinColors& colors = look.colors;
  // Without a due date the dash is drawn muted, and the past-due check is not reached.
  if (!look.task.dueAt) {
    painter.setFont(liftedFont(TableFonts::cell()));
    drawLine(painter, box, TableCellTexts::due(look.task), QColor::fromRgba(colors.textMuted));
    return;
  }
  // Compares against the row's own time, not the system clock, so the caller must hand in a fresh
  // now for the cell to turn bold and red.
  const bool pastDue = TaskBlockX::isPastDue(look.task, look.now);
  painter.setFont(liftedFont(TableFonts::cell(pastDue ? QFont::Bold : QFont::Normal)));
  drawLine(painter, box, TableCellTexts::due(look.task),
           QColor::fromRgba(pastDue ? colors.danger : colors.textSecondary));
}

void paintPriority(QPainter& painter, const QRectF& box, const TableRowLook& look) {
  const TaskPriority priority = TaskBlockX::taskPriority(look.task);
  const bool none = priority == TaskPriority::none;
  painter.setFont(liftedFont(TableFonts::cell(none ? QFont::Normal : QFont::DemiBold)));
  // No priority is a muted dash in normal weight; any other priority takes its own colour, which
  // does not come from the theme.
  drawLine(painter, box, TableCellTexts::priority(priority),
           QColor::fromRgba(none ? look.colors.textMuted : priorityColor(priority)));
}

void paintField(QPainter& painter, const QRectF& box, const TableColumn& column,
                const TableRowLook& look) {
  if (look.sealed) return;
  const auto field = TaskBlockX::property(look.task, column.fieldName);
  // The schema is asked with the normalized name, while the property itself is looked up by the
  // column's name as written.
  const QString name = TaskProperty::normalizeName(column.fieldName);
  // A task without this field is treated like one with an empty value.
  const FieldCell cell = fieldCell(field ? field->value : QString(), look.schema.kindOf(name));
  const TarpinColors& colors = look.colors;
  // The default for the plain looks. Pills and links set their own font over it.
  painter.setFont(liftedFont(TableFonts::cell()));
  switch (cell.look) {
    case FieldCell::Look::empty:
      return;
    case FieldCell::Look::number:
      drawLine(painter, box, cell.text, QColor::fromRgba(colors.text), Qt::AlignRight);
      // Numbers are the only look aligned to the right, so their last digits line up down the
      // column.
      return;
    case FieldCell::Look::checkbox:
      drawCheckbox(painter, box, cell.checked, colors);
      return;
    case FieldCell::Look::pill:
      drawPill(painter, box, cell.text, QColor::fromRgba(colors.accent2),
               withAlphaF(colors.accent2, 0.14), Qt::NoPen);
      return;
    case FieldCell::Look::relation:
      drawPill(painter, box, cell.text, QColor::fromRgba(colors.textSecondary), Qt::NoBrush,
               QPen(withAlphaF(colors.textSecondary, 0.4), 1));
      return;
    case FieldCell::Look::link: {
      QFont underlined = liftedFont(TableFonts::cell());
      underlined.setUnderline(true);
      painter.setFont(underlined);
      drawLine(painter, box, cell.text, QColor::fromRgba(colors.accent2));
      return;
    }
    case FieldCell::Look::date:
    case FieldCell::Look::text:
      drawLine(painter, box, cell.text, QColor::fromRgba(colors.textSecondary));
      return;
  }
}

}  // namespace

// The spans must have been computed from the same columns, since one index reads both. The row's
// rectangle gives only top and height to the cells; their x comes from the spans alone.
void paintTableRow(QPainter& painter, const QRectF& row, const TableRowLook& look) {
  const TarpinColors& colors = look.colors;
  // Hover replaces the odd-row backing instead of being laid over it, so a hovered row looks the
  // same at odd and even positions.
  if (look.hovered) {
    painter.fillRect(row, withAlphaF(colors.raised, 0.7));
  } else if (look.odd) {
    painter.fillRect(row, withAlphaF(colors.raised, 0.35));
  }
  const QColor secondary = QColor::fromRgba(colors.textSecondary);
  for (size_t i = 0; i < look.spans.size(); ++i) {
    const TableColumn& column = look.columns.columns()[i];
    const QRectF box(look.spans[i].x + kRowCellPadding, row.top(),
                     look.spans[i].width - 2 * kRowCellPadding, row.height());
    // The padding takes 16, so a column no wider than that has no room to draw in. On very narrow
    // rows the flexible columns shrink to 0 and are passed over here.
    if (box.width() <= 0) continue;
    // Each cell changes font, pen, brush and clip; the matching restore keeps them from reaching
    // the next cell.
    painter.save();
    // One extra pixel on the right keeps the edge of the last glyph or a pill's outline from being
    // shaved off.
    painter.setClipRect(box.adjusted(0, 0, 1, 0));
    switch (column.kind) {
      case TableColumnKind::title:
        paintTitle(painter, box, look);
        break;
      case TableColumnKind::scheduled:
        painter.setFont(liftedFont(TableFonts::cell()));
        // The muted colour follows the unscheduled flag, not the text.
        drawLine(painter, box, TableCellTexts::scheduled(look.task),
                 look.task.unscheduled ? QColor::fromRgba(colors.textMuted) : secondary);
        break;
      case TableColumnKind::due:
        paintDue(painter, box, look);
        break;
      case TableColumnKind::priority:
        paintPriority(painter, box, look);
        break;
      case TableColumnKind::status:
        painter.setFont(liftedFont(TableFonts::cell()));
        drawLine(painter, box, BlockStateX::label(TaskBlockX::blockState(look.task)), secondary);
        break;
      case TableColumnKind::field:
        paintField(painter, box, column, look);
        break;
      case TableColumnKind::tags:
        if (!look.sealed) {
          painter.setFont(liftedFont(TableFonts::cell()));
          drawLine(painter, box, TableCellTexts::tags(look.task), QColor::fromRgba(colors.accent2));
        }
        break;
    }
    painter.restore();
  }
}

}  // namespace nolvex
