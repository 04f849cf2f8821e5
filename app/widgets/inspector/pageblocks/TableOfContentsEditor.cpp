/*
 * Paints the page's headings as rows without child widgets and turns a left click into a
 * selection. reload() alone refreshes the entries: at construction, on new input, and when the
 * host signals a change. Painting and hit testing share one fixed row height, so both must keep
 * using the same constant.
 */
#include "widgets/inspector/pageblocks/TableOfContentsEditor.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>

#include "theme/ColorMath.h"
#include "theme/TarpinColors.h"
#include "widgets/inspector/pageblocks/BlockPaint.h"
#include "widgets/inspector/pageblocks/PageContents.h"
#include "widgets/inspector/pageblocks/TextBlockStyle.h"

namespace nolvex {

namespace TS = TextBlockStyle;

namespace {

constexpr int kContentsRowHeight = 24;
constexpr int kContentsPlaceholderHeight = 22;

}  // namespace

TableOfContentsEditor::TableOfContentsEditor(Container& container, BlockEditorInput input,
                                             QWidget* parent)
    : BlockEditor(container, std::move(input), parent), host_(PageContents::hostOf(this)) {
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  // Passing this as the context ends the connection when the editor is destroyed.
  if (host_) connect(host_, &PageContents::contentsChanged, this, [this] { reload(); });
  reload();
}

void TableOfContentsEditor::inputChanged() {
  reload();
}

// The entries are set first because the cursor and the height are derived from them. host_ is a
// QPointer and turns null once its host is gone, which leaves the list empty and brings up the
// placeholder.
void TableOfContentsEditor::reload() {
  entries_ = host_ ? pageHeadings(host_->blocks()) : QList<PageHeading>();
  const bool clickable = input().controls && input().controls->select && !entries_.isEmpty();
  setCursor(clickable ? Qt::PointingHandCursor : Qt::ArrowCursor);
  setFixedHeight(sizeHint().height());
  update();
}

// Three entries give 72; none gives 22, the room for the placeholder line.
QSize TableOfContentsEditor::sizeHint() const {
  const int rows = int(entries_.size());
  return QSize(0, rows == 0 ? kContentsPlaceholderHeight : rows * kContentsRowHeight);
}

QRect TableOfContentsEditor::rowRect(int row) const {
  return QRect(0, row * kContentsRowHeight, width(), kContentsRowHeight);
}

void TableOfContentsEditor::paintEvent(QPaintEvent*) {
  const TarpinColors& colors = blockColors(container());
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  if (entries_.isEmpty()) {
    painter.setFont(paintedBlockFont(TS::kContentsEmptySize));
    painter.setPen(QColor::fromRgba(colors.textMuted));
    painter.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter, kContentsPlaceholder);
    return;
  }
  for (int i = 0; i < entries_.size(); ++i) {
    const PageHeading& entry = entries_.at(i);
    const QRect row = rowRect(i);
    const bool top = entry.level == 0;
    const double x = entry.level * TS::kContentsIndent;
    const double bar = top ? TS::kContentsTopBar : TS::kContentsDeepBar;
    painter.setPen(Qt::NoPen);
    painter.setBrush(
        withAlphaF(colors.accent2, top ? TS::kContentsTopAlpha : TS::kContentsDeepAlpha));
    // Centres the bar in its row: the first row's integer centre is 11, so a bar 13 high starts at
    // 11.5 - 6.5 = 5 and ends at 18.
    painter.drawRoundedRect(QRectF(x, row.center().y() + 0.5 - bar / 2, TS::kContentsBar, bar),
                            TS::kContentsBarRadius, TS::kContentsBarRadius);
    const QFont font =
        top ? paintedBlockFont(TS::kContentsTopSize, QFont::DemiBold) : paintedBlockFont(TS::kContentsDeepSize);
    painter.setFont(font);
    painter.setPen(QColor::fromRgba(top ? colors.text : colors.textSecondary));
    // At level 1 the bar starts at 12 and the text at 12 + 3 + 8 = 23. The text's width is held at
    // 0 or more for a widget narrower than that.
    const double textLeft = x + TS::kContentsBar + TS::kContentsGap;
    const QRectF textRect(textLeft, row.top(), std::max(0.0, width() - textLeft), row.height());
    painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter,
                     QFontMetricsF(font).elidedText(entry.text, Qt::ElideRight, textRect.width()));
  }
}

void TableOfContentsEditor::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !input().controls || !input().controls->select) return;
  // A release at y 50 falls in row 2. With no entries each row is out of range, so a click on the
  // placeholder selects nothing.
  const int row = event->position().toPoint().y() / kContentsRowHeight;
  if (row < 0 || row >= entries_.size()) return;
  input().controls->select(entries_.at(row).blockId);
}

}  // namespace nolvex
