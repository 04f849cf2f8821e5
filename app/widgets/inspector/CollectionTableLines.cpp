/*
 * Builds and paints the lines of the table, which line up because they all take their widths from
 * the same two constants: a wide first column, then equal ones. The header and the rollup cells
 * paint their own text, while rows and the rollup count use child widgets in a layout. A row is
 * filled through place(), which can be called again with new editors and results; the header and
 * rollup line take their content once, in their constructors. Text that is cut short stays
 * readable in a tooltip.
 */
#include "widgets/inspector/CollectionTableLines.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QLabel>
#include <QPainter>
#include <QToolTip>
#include <algorithm>

#include "models/collection/CollectionTable.h"
#include "theme/ColorMath.h"
#include "widgets/common/LiftedText.h"
#include "widgets/inspector/CollectionCellField.h"
#include "widgets/inspector/CollectionSection.h"
#include "widgets/inspector/CollectionSmallAction.h"
#include "widgets/inspector/CollectionStyle.h"

namespace nolvex {

namespace {

namespace CS = CollectionStyle;

QFont collectionLineFont(const QFont& base, int px, QFont::Weight weight, double spacing = 0) {
  QFont font = base;
  font.setPixelSize(px);
  font.setWeight(weight);
  if (spacing > 0) font.setLetterSpacing(QFont::AbsoluteSpacing, spacing);
  return font;
}

// The same font for text a line paints itself: at its size as shown, with the lift in force.
QFont collectionPaintedFont(const QFont& base, int px, QFont::Weight weight, double spacing = 0) {
  return liftedFont(collectionLineFont(base, px, weight, spacing));
}

// Fills whole pixels instead of stroking a line, so the rule is exactly kLineWidth thick starting
// at y, whatever pen is set.
void drawCollectionRule(QPainter& painter, QRgb color, int y, int width) {
  painter.fillRect(QRect(0, y, width, CS::kLineWidth), QColor::fromRgba(color));
}

QLabel* collectionFixedLabel(const QString& text, int width, const QFont& font, QRgb color,
                             QWidget* parent) {
  auto* label = new QLabel(parent);
  // A result that happens to look like markup is shown letter for letter.
  label->setTextFormat(Qt::PlainText);
  label->setFont(font);
  label->setFixedWidth(width);
  QPalette ink = label->palette();
  ink.setColor(QPalette::WindowText, QColor::fromRgba(color));
  label->setPalette(ink);
  // The cut is made once, which is enough because the width is fixed. A 130 px cell gives its text
  // 122 px, and the tooltip is set only when something was cut.
  label->setText(
      label->fontMetrics().elidedText(text, Qt::ElideRight, width - CS::kCellPaddingEnd));
  if (label->text() != text) label->setToolTip(text);
  return label;
}

}  // namespace

// Only 1 takes the singular, so an empty table reads "0 rows".
QString collectionRowsText(qsizetype count) {
  return QString::number(count) + (count == 1 ? QStringLiteral(" row") : QStringLiteral(" rows"));
}

// Two field columns and one formula column give 190 + 130 * 3 = 580 px. An empty table still has
// its first column.
int collectionTableWidth(const CollectionTable& table) {
  return CS::kFirstColumnWidth +
         CS::kFieldColumnWidth * static_cast<int>(table.columns.size() + table.computed.size());
}

CollectionHeaderRow::CollectionHeaderRow(const CollectionTable& table, const TarpinColors& colors,
                                         QWidget* parent)
    : QWidget(parent), colors_(colors) {
  setObjectName(QStringLiteral("collectionHeader"));
  // The order of these appends is the column order: cellRect() and cellTexts() work by index, so
  // the name comes first, then fields, then formulas. Rows must be given their cells in the same
  // order to stand under the right names.
  cells_.append({QStringLiteral("NAME"), QString()});
  for (const QString& column : table.columns) {
    cells_.append({column.toUpper(), collectionKindLabel(table.kindOf(column))});
  }
  for (const ComputedColumn& computed : table.computed) {
    cells_.append({computed.name.toUpper(), computed.formula});
  }
  setFixedHeight(CS::kHeaderHeight);
  setMinimumWidth(collectionTableWidth(table));
}

// The texts are uncut, so the tooltip can show what the painted header had to shorten.
QStringList CollectionHeaderRow::cellTexts() const {
  QStringList texts;
  for (const HeaderCell& cell : cells_) {
    texts.append(cell.detail.isEmpty() ? cell.name : cell.name + QStringLiteral("  ") + cell.detail);
  }
  return texts;
}

// Index 1 starts at 190 and index 2 at 320. Neighbouring boxes share no pixel, so a point falls in
// one cell at most.
QRect CollectionHeaderRow::cellRect(int index) const {
  if (index == 0) return {0, 0, CS::kFirstColumnWidth, height()};
  return {CS::kFirstColumnWidth + (index - 1) * CS::kFieldColumnWidth, 0, CS::kFieldColumnWidth,
          height()};
}

bool CollectionHeaderRow::event(QEvent* event) {
  if (event->type() != QEvent::ToolTip) return QWidget::event(event);
  auto* help = static_cast<QHelpEvent*>(event);
  const QStringList texts = cellTexts();
  for (int index = 0; index < cells_.size(); ++index) {
    if (cellRect(index).contains(help->pos())) {
      // Passing the cell's rectangle makes Qt drop the tip once the pointer leaves that cell, so
      // the next cell can show its own.
      QToolTip::showText(help->globalPos(), texts[index], this, cellRect(index));
      return true;
    }
  }
  // Past the last column there is nothing to tell: an old tip is taken down, and the event is
  // ignored but still reported as handled here.
  QToolTip::hideText();
  event->ignore();
  return true;
}

void CollectionHeaderRow::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::TextAntialiasing);
  const QFont nameFont =
      collectionPaintedFont(font(), CS::kHeaderNamePx, QFont::Bold, CS::kHeaderLetterSpacing);
  const QFont detailFont = collectionPaintedFont(font(), CS::kHeaderNamePx, QFont::Medium);
  const QFontMetrics nameMetrics(nameFont);
  const QFontMetrics detailMetrics(detailFont);
  for (int index = 0; index < cells_.size(); ++index) {
    const QRect box = cellRect(index).adjusted(0, 0, -CS::kCellPaddingEnd, 0);
    const HeaderCell& cell = cells_[index];
    // The name keeps at least half the cell; the detail takes what is left after it.
    const int detailWidth =
        cell.detail.isEmpty() ? 0 : detailMetrics.horizontalAdvance(QStringLiteral("  ") + cell.detail);
    // In a 130 px column the box is 122 wide. A 40 px detail leaves the name 82; a 90 px detail
    // would leave 32, so the name gets half, 61, and the detail is cut instead.
    const int nameRoom = cell.detail.isEmpty() ? box.width()
                                               : std::max(box.width() / 2, box.width() - detailWidth);
    const QString name = nameMetrics.elidedText(cell.name, Qt::ElideRight, nameRoom);
    painter.setFont(nameFont);
    painter.setPen(QColor::fromRgba(colors_.textSecondary));
    painter.drawText(box, Qt::AlignLeft | Qt::AlignVCenter, name);
    if (cell.detail.isEmpty()) continue;
    // Measured from the name as drawn, not from the room it was allowed, so a short name hands its
    // spare width to the detail. The two leading spaces of the detail are the gap between them.
    const int left = box.left() + nameMetrics.horizontalAdvance(name);
    const QRect rest(left, 0, box.right() - left, height());
    painter.setFont(detailFont);
    painter.setPen(withAlphaF(colors_.accent, CS::kKindLabelAlpha));
    painter.drawText(rest, Qt::AlignLeft | Qt::AlignVCenter,
                     detailMetrics.elidedText(QStringLiteral("  ") + cell.detail, Qt::ElideRight,
                                              rest.width()));
  }
  drawCollectionRule(painter, colors_.hairline, height() - CS::kLineWidth, width());
}

// The callback must not be empty, since a click calls it unchecked. The row is the connection's
// context, so the connection ends with the row.
CollectionRow::CollectionRow(const QString& id, const TarpinColors& colors,
                             std::function<void()> open, QWidget* parent)
    : QWidget(parent), colors_(colors) {
  setObjectName(QStringLiteral("row-") + id);
  setFixedHeight(CS::kRowHeight);
  line_ = new QHBoxLayout(this);
  // The bottom margin keeps the children off the pixels where paintEvent draws the rule; without
  // it they could cover it.
  line_->setContentsMargins(0, 0, 0, CS::kLineWidth);
  line_->setSpacing(0);
  open_ = new CollectionSmallAction(QStringLiteral("open_in_full"), QString(), colors.textMuted, this);
  open_->setObjectName(QStringLiteral("open-") + id);
  open_->setToolTip(QStringLiteral("Open"));
  open_->setFixedWidth(CS::kOpenControlWidth);
  connect(open_, &QPushButton::clicked, this, [open = std::move(open)] { open(); });
}

// Can be called repeatedly. The old layout is emptied first, then the formula labels are deleted
// and made anew, while the open control and the editors are reused as they are.
void CollectionRow::place(const QList<CollectionCellField*>& editors,
                          const QList<std::optional<QString>>& formulaCells) {
  while (QLayoutItem* item = line_->takeAt(0)) delete item;
  qDeleteAll(formulas_);
  formulas_.clear();
  line_->addWidget(open_);
  for (CollectionCellField* editor : editors) {
    // The row becomes the editor's Qt parent, so deleting the row also deletes any editor still in
    // it; one that should live on has to be moved out first. Changing the parent hides a widget,
    // hence the show() below.
    editor->setParent(this);
    line_->addWidget(editor);
    editor->show();
  }
  QFont italic = collectionLineFont(font(), CS::kCellPx, QFont::Normal);
  italic.setItalic(true);
  for (const std::optional<QString>& result : formulaCells) {
    // A missing result becomes an empty label of full column width, so the formula cells after it
    // stay under their headers.
    QLabel* cell = collectionFixedLabel(result.value_or(QString()), CS::kFieldColumnWidth, italic,
                                        colors_.text, this);
    // The indent of 4 px fits in the 8 px that the elision left free: 122 + 4 is still within 130.
    cell->setIndent(CS::kCellPaddingEnd / 2);
    formulas_.append(cell);
    line_->addWidget(cell);
  }
  // Takes up all spare width, so the fixed cells stay packed to the left when the row is wider
  // than its columns.
  line_->addStretch(1);
}

void CollectionRow::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  drawCollectionRule(painter, colors_.hairline, height() - CS::kLineWidth, width());
}

// A cell without a value keeps its fixed width but has no label, text or tooltip, so the cells
// after it do not shift.
CollectionRollupCellView::CollectionRollupCellView(const CollectionRollupCell& cell,
                                                   const TarpinColors& colors, QWidget* parent)
    : QWidget(parent), colors_(colors) {
  setObjectName(QStringLiteral("rollup-") + cell.column);
  setFixedWidth(CS::kFieldColumnWidth);
  if (cell.value) {
    label_ = Rollups::label(cell.rollup).toUpper();
    value_ = *cell.value;
    // Has to follow both assignments, because text() is composed from them.
    setToolTip(text());
  }
}

QString CollectionRollupCellView::text() const {
  return value_.isEmpty() && label_.isEmpty() ? QString() : label_ + QLatin1Char(' ') + value_;
}

void CollectionRollupCellView::paintEvent(QPaintEvent*) {
  if (label_.isEmpty()) return;
  QPainter painter(this);
  painter.setRenderHint(QPainter::TextAntialiasing);
  const QFont labelFont =
      collectionPaintedFont(font(), CS::kRollupLabelPx, QFont::DemiBold, CS::kHeaderLetterSpacing);
  const QFont valueFont = collectionPaintedFont(font(), CS::kRollupValuePx, QFont::Bold);
  const QRect box = rect().adjusted(0, 0, -CS::kCellPaddingEnd, 0);
  // The result comes first: the label gives way to it, down to a few letters.
  const QFontMetrics labelMetrics(labelFont);
  // In the 122 px box the result may claim at most 122 - 24 - 4 = 94. A 50 px result leaves the
  // label 68; a 200 px one is held to 94, and the label keeps its minimum of 24.
  const int valueWidth = std::min(QFontMetrics(valueFont).horizontalAdvance(value_),
                                  box.width() - CS::kRollupLabelMinimum - CS::kRollupGap);
  const QString label = labelMetrics.elidedText(label_, Qt::ElideRight,
                                                box.width() - valueWidth - CS::kRollupGap);
  painter.setFont(labelFont);
  painter.setPen(QColor::fromRgba(colors_.textMuted));
  painter.drawText(box, Qt::AlignLeft | Qt::AlignVCenter, label);
  // Starts after the label as drawn, so a label shorter than its room gives the result more space
  // before it too is cut.
  const int left = labelMetrics.horizontalAdvance(label) + CS::kRollupGap;
  painter.setFont(valueFont);
  painter.setPen(QColor::fromRgba(colors_.text));
  const QRect rest(left, 0, box.right() - left, height());
  painter.drawText(rest, Qt::AlignLeft | Qt::AlignVCenter,
                   QFontMetrics(valueFont).elidedText(value_, Qt::ElideRight, rest.width()));
}

CollectionRollupRow::CollectionRollupRow(const CollectionTable& table, const TarpinColors& colors,
                                         QWidget* parent)
    : QWidget(parent), colors_(colors) {
  setObjectName(QStringLiteral("collectionRollup"));
  setFixedHeight(CS::kRollupHeight);
  auto* line = new QHBoxLayout(this);
  // The rule of this line is at the top, so the margin is there and not at the bottom as in a row.
  line->setContentsMargins(0, CS::kLineWidth, 0, 0);
  line->setSpacing(0);
  QLabel* count = collectionFixedLabel(
      collectionRowsText(table.rows.size()), CS::kFirstColumnWidth,
      collectionLineFont(font(), CS::kRollupValuePx, QFont::DemiBold), colors.textSecondary, this);
  count->setObjectName(QStringLiteral("collectionRollupCount"));
  // Moves the count past the width of the open control, towards where the titles begin in the rows
  // above.
  count->setIndent(CS::kOpenControlWidth);
  line->addWidget(count);
  // Cells are placed in list order without looking at their column names, so the list must follow
  // the field columns. The stretch after them fills whatever width remains.
  for (const CollectionRollupCell& cell : table.rollups) {
    line->addWidget(new CollectionRollupCellView(cell, colors, this));
  }
  line->addStretch(1);
}

void CollectionRollupRow::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  drawCollectionRule(painter, colors_.border, 0, width());
}

}  // namespace nolvex
